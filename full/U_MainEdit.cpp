// TfrmMain: the Edit menu: find and replace.
#include "U_Main.h"

#include "FindReplace.h"

void TfrmMain::mmiFindClick()
{
    FFindReplace->OpenFind();
}

void TfrmMain::mmiReplaceClick()
{
    FFindReplace->OpenReplace();
}
