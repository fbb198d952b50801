// The interface libraries' part of `quran-data build` and `quran-data check`.
#pragma once

class BuildContext;
class CheckContext;

// Writes Ara2/quran_ara.dll and rus2/quran_rus.dll (unchanged files are left alone), and, when
// the build writes a contact sheet, a second sheet of the libraries' pictures beside it
// (<sheet>-interface.png).
void interfaceLibrariesStep(BuildContext &context);

// Reports every missing or malformed picture and text of the two libraries.
void checkInterfaceLibrariesStep(CheckContext &context);
