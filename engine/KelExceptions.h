// The engine's exception tree: the compiler's errors, below the program's one root in Exception.h.
#pragma once

#include "base/Exception.h"

// The compiler's own errors.
NUMLET_DECLARE_EXCEPTION(EMathParserError, Exception, "")
NUMLET_DECLARE_EXCEPTION(EExpressionHasBlanks, EMathParserError, "Expression has blanks")
NUMLET_DECLARE_EXCEPTION(EMissMatchingBracket, EMathParserError, "Missing brackets in expression")
NUMLET_DECLARE_EXCEPTION(ESyntaxError, EMathParserError, "Error parsing expression:\r")
NUMLET_DECLARE_EXCEPTION(ETooManyNestings, EMathParserError, "Expression contains too many nestings")
NUMLET_DECLARE_EXCEPTION(EExpressionTooComplex, EMathParserError, "Expression is too complex")
NUMLET_DECLARE_EXCEPTION(EParserInternalError, EMathParserError, "TParser internal error")

// A long evaluation (or a tool's long calculation) stopped because its value is no longer wanted: the user
// cancelled or newer input came. No fault of the expression; whoever set the flag drops it.
NUMLET_DECLARE_EXCEPTION(EEvaluationCancelled, Exception, "Evaluation cancelled")
