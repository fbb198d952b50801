// Windows colour values (0x00BBGGRR, 255 is pure red) as the tables and designs state them.
#pragma once

#include <QColor>
#include <cstdint>

QColor winColor(std::uint32_t bgr);
std::uint32_t toWinColor(const QColor &color);
