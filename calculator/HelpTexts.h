#pragma once
// The two fixed help texts shown by the text viewer.

#include <QString>

QString buildInstructionText();
QString buildBackgroundText();
