// The routines both editions share, by topic: the document text rules, the only path from a text to the parser,
// result formatting, the program folder and the colour and font-style texts of the settings files. Include the
// topic a file needs; this header gathers them for code that uses several.
#pragma once

#include "common/ParserAccess.h"
#include "common/ProgramDirectory.h"
#include "common/ResultFormat.h"
#include "common/SettingsConversions.h"
#include "common/TextRules.h"
