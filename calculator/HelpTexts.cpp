// Placeholder until the help texts are written.
#include "HelpTexts.h"

QString buildInstructionText() { return {}; }
QString buildBackgroundText() { return {}; }
