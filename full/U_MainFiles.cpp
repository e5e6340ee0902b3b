// TfrmMain: document files: New, Open, Save, Save As, the save question, the command line and dropped files.
#include "full/U_Main.h"

#include "common/gui/QtText.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "full/DocumentEdit.h"
#include "full/DocumentKey.h"
#include "full/DocumentScope.h"
#include "full/FileLineBreaks.h"
#include "full/core/DemoDocuments.h"
#include "full/core/DocumentFile.h"
#include "full/core/qlEncode.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

#include <algorithm>

namespace numlet {

namespace {

const QString kOpenFilter = QStringLiteral("Quillon Calculator ( *.qlc );;All Files ( *.* )");
const QString kSaveFilter = QStringLiteral("Quillon Calculator ( *.qlc )");
// Asked before New, Open or a dropped document replaces a modified text, as before a demo replaces it.
const QString kReplaceQuestion = QStringLiteral("文件已经被修改,确定要保存吗?");

// The extension of a path as the file commands compare it: from the last dot of the file name, dot included.
QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

// Empty or made only of the characters with codes 0 to 32.
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 32) return false;
    return true;
}

// The editor holds one of the demos line for line, as the Help menu loads it: nothing the user wrote.
bool holdsADemo(const TDocumentEdit& editor) {
    const std::vector<TDemoDocument>& demos = DemoDocuments();
    const auto longer = [](const TDemoDocument& a, const TDemoDocument& b) { return a.Lines.size() < b.Lines.size(); };
    if (static_cast<std::size_t>(editor.blockCount()) > std::ranges::max_element(demos, longer)->Lines.size())
        return false;
    const std::vector<std::string> lines = ScopeLinesOf(ScopeSnapshotOf(editor, false));
    return std::ranges::any_of(demos, [&](const TDemoDocument& demo) { return demo.Lines == lines; });
}

}  // namespace

// Save's action (and with it its tool button) follows the document's modified flag. setPlainText and clear reset
// the flag without reporting it, so the action is brought in line here too, after every load and save.
void TfrmMain::SetModified(bool modified) {
    retText->document()->setModified(modified);
    Command("mmiSave")->setEnabled(modified);
    if (modified)
        FRecovery->Changed();
    else
        FRecovery->Discard();
}

void TfrmMain::ShowDocumentName() {
    stbStatusPanel->setText(FDocumentFile.isEmpty() ? QStringLiteral("文件: 无")
                                                    : QStringLiteral("文件: ") + FDocumentFile);
}

void TfrmMain::LoadLines(const std::vector<std::string>& lines) { LoadFileLines(*retText, lines); }

void TfrmMain::OpenDocument(const QString& path) {
    // Lines of odd length are counted and named in one message once the file is read, not one box each.
    std::size_t firstOddLine = 0, oddLines = 0;
    const auto onOddLine = [&](std::size_t line) {
        if (oddLines++ == 0) firstOddLine = line;
    };
    // The whole file is read first: a load that stops at an unreadable line leaves the editor, the document
    // name and the modified state as they were, so a later Save cannot write part of a file over a document.
    const std::vector<std::string> lines =
        ReadDocumentFile(QFile::encodeName(path).toStdString(), kDocumentKey, onOddLine);
    if (oddLines > 0) {
        const QString which = oddLines == 1 ? QStringLiteral("第%1行").arg(firstOddLine)
                                            : QStringLiteral("从第%1行起共%2行").arg(firstOddLine).arg(oddLines);
        FDialogs.messageBox(
            this, QMessageBox::NoIcon, QStringLiteral("Numlet"),
            FromUtf8(kCipherErrorMessage) + QStringLiteral("\r文件“%1”%2无法解密，已作为空行载入。").arg(path, which),
            QMessageBox::Ok, QMessageBox::Ok);
    }
    LoadLines(lines);
    retText->moveCursor(QTextCursor::Start);
    UpdateCaretStatus();
    SetModified(false);
    FDocumentFile = path;
    ShowDocumentName();
    RememberDocumentFile();
}

bool TfrmMain::SaveTo(const QString& path) {
    try {
        WriteDocumentFile(QFile::encodeName(path).toStdString(), SavedLinesOf(*retText->document()), kDocumentKey);
        RememberDocumentFile();
        return true;
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TfrmMain::SaveOrReport() {
    mmiSaveClick();
    // Save disables itself only when the text reached the file: a failed save and a cancelled save dialog
    // both leave it enabled.
    return !Command("mmiSave")->isEnabled();
}

void TfrmMain::mmiNewClick() {
    if (!ConfirmSaveChanges(kReplaceQuestion)) return;
    FDocumentFile.clear();
    retText->clear();
    SetModified(true);
    ShowDocumentName();
}

void TfrmMain::mmiOpenClick() {
    if (!ConfirmSaveChanges(kReplaceQuestion)) return;
    const QString start = FDocumentFile.isEmpty() ? QDir::currentPath() : QFileInfo(FDocumentFile).absolutePath();
    const QString path = FDialogs.openFileName(this, QStringLiteral("打开"), start, kOpenFilter, {});
    if (path.isEmpty()) return;
    RunReportingErrors(FDialogs, this, QStringLiteral("Numlet"), [&] { OpenDocument(path); });
}

void TfrmMain::mmiSaveClick() {
    if (!isBlank(FDocumentFile) && QFileInfo(FDocumentFile).isFile()) {
        switch (AskBeforeOverwritingChangedFile()) {
            case TOverwrite::Overwrite: break;
            case TOverwrite::SaveAs: mmiSaveasClick(); return;
            case TOverwrite::Stop: return;
        }
        if (SaveTo(FDocumentFile)) {
            SetModified(false);
            ShowDocumentName();
        }
        return;
    }
    mmiSaveasClick();
}

void TfrmMain::mmiSaveasClick() {
    const QString folder = FDocumentFile.isEmpty() ? QDir::currentPath() : QFileInfo(FDocumentFile).absolutePath();
    const QString path =
        FDialogs.saveFileName(this, QStringLiteral("保存"), QDir(folder).filePath(QStringLiteral("Quillon.qlc")),
                              kSaveFilter, QStringLiteral("qlc"));
    if (path.isEmpty()) return;
    FDocumentFile = path;
    if (extensionOf(FDocumentFile).trimmed().toLower() != QLatin1String(".qlc"))
        FDocumentFile += QStringLiteral(".qlc");
    if (SaveTo(FDocumentFile)) {
        SetModified(false);
        ShowDocumentName();
    }
}

bool TfrmMain::ConfirmSaveChanges(const QString& question) {
    if (!Command("mmiSave")->isEnabled()) return true;
    if (isBlank(FDocumentFile) && isBlank(retText->toPlainText())) return true;
    // An untitled demo as loaded loses nothing: the Help menu gives it back. Save stays enabled for it all the same.
    if (isBlank(FDocumentFile) && holdsADemo(*retText)) return true;
    switch (FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"), question,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            // A save that failed or whose dialog was cancelled keeps the text: going on would lose it.
            return SaveOrReport();
        case QMessageBox::No: return true;
        default: return false;
    }
}

void TfrmMain::HandleCommandLine() {
    if (FArguments.isEmpty()) return;
    const QString path = FArguments.join(QString());
    if (QFileInfo(path).isFile() && extensionOf(path).toLower() == QLatin1String(".qlc")) OpenDocument(path);
}

void TfrmMain::FilesDropped(const QList<QUrl>& urls) {
    if (urls.isEmpty()) return;
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || extensionOf(path).toUpper() != QLatin1String(".QLC")) return;
    if (!ConfirmSaveChanges(kReplaceQuestion)) return;
    RunReportingErrors(FDialogs, this, QStringLiteral("Numlet"), [&] { OpenDocument(path); });
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    FilesDropped(event->mimeData()->urls());
}

}  // namespace numlet
