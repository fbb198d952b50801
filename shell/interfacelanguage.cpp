#include "shell/interfacelanguage.h"

InterfaceLanguage interfaceLang = InterfaceLanguage::Unchosen;
