// TfrmMain: the wiring of the controls: the runners and helpers behind the editor, and the notifications that
// reach the window's handlers.
#include "full/U_Main.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "full/DocumentEdit.h"
#include "full/DocumentHighlighter.h"
#include "full/DocumentScope.h"
#include "full/LiveResult.h"
#include "full/TotalsMargin.h"

#include <QAction>
#include <QSpinBox>
#include <QTextDocument>

namespace numlet {

// Creates the runners and helpers that sit behind retText and connects their signals. The editor
// handlers are wrapped in Guarded with FDialogs; FilesDropped is connected directly.
void TfrmMain::ConnectControls() {
    FRevision = new TInputRevision(this);
    FRevision->Watch(retText);
    FCalculation = new TBackgroundWork(this, FDialogs);
    FCalculation->setObjectName(QStringLiteral("calculation"));
    // Both calculate commands start the same background calculation.
    for (const char* name : {"mmiCalculate", "mmiCalculateB"}) FCalculation->AddTrigger(Command(name));
    // The snapshot is taken each time the lambda is called. At that moment FCalcScope == 1 chooses
    // which part of the text is used.
    FLiveResult = new TLiveResult(*this, FDialogs, [this] { return ScopeSnapshotOf(*retText, FCalcScope == 1); });
    FLiveResult->setObjectName(QStringLiteral("liveResult"));
    connect(FLiveResult, &TLiveResult::Ready, this, &TfrmMain::ShowLiveOutcome);
    connect(FLiveResult, &TLiveResult::Failed, this, &TfrmMain::ShowLiveFailure);
    // Save is enabled exactly while the document is marked modified, and disabled again when that
    // mark is cleared.
    connect(retText->document(), &QTextDocument::modificationChanged, Command("mmiSave"), &QAction::setEnabled);
    connect(retText, &QPlainTextEdit::textChanged, this, Guarded(FDialogs, this, &TfrmMain::retTextChange));
    connect(retText, &TDocumentEdit::keyPressed, this, Guarded(FDialogs, this, &TfrmMain::retTextKeyPress));
    connect(retText, &TDocumentEdit::keyReleased, this, Guarded(FDialogs, this, &TfrmMain::retTextKeyUp));
    connect(retText, &TDocumentEdit::mouseReleased, this, Guarded(FDialogs, this, &TfrmMain::retTextMouseUp));
    connect(retText, &TDocumentEdit::filesDropped, this, &TfrmMain::FilesDropped);
    connect(pnlAutoCopyLabel, &TClickLabel::clicked, this, Guarded(FDialogs, this, &TfrmMain::pnlAutoCopyLabelClick));
    // A change in the decimals schedules a new live result, because the shown outcome depends on
    // it.
    connect(setXsws, &QSpinBox::valueChanged, FLiveResult, &TLiveResult::Schedule);

    FHighlighter = new TDocumentHighlighter(*retText);
    FTotals = new TTotalsMargin(*retText, FDialogs, [this] { return TotalsScope(); });
    // The current decimals are set once here, because valueChanged only reports later changes.
    FTotals->SetDecimals(setXsws->text());
    connect(setXsws, &QSpinBox::valueChanged, FTotals, [this] { FTotals->SetDecimals(setXsws->text()); });
    // textChanged was connected to retTextChange above. Qt calls slots in the order they were
    // connected, so that handler runs before the totals are scheduled.
    connect(retText, &QPlainTextEdit::textChanged, FTotals, &TTotalsMargin::Schedule);
}

}  // namespace numlet
