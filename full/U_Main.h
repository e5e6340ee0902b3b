// numlet::TfrmMain: the full edition's main window: document editor, calculation controls, menus and tool bar.
// Its definitions are split by concern: U_MainLayout.cpp (controls, and menus and tool bar built from the command
// table in U_MainCommandTable.cpp), U_MainWiring.cpp (the notifications connected), U_MainCalculation.cpp (Calculate
// and the editor's notifications), U_MainFiles.cpp, U_MainSettings.cpp, U_MainPrint.cpp, U_MainEdit.cpp (the Edit
// menu), U_MainCommands.cpp (help, demos, splash, About, closing, the Tools menu), U_MainDiskChanges.cpp (another
// program's changes to the document's file) and U_MainRecovery.cpp (unsaved text kept for after a crash). Concerns
// with state of their own are classes of their own: TLiveResult, TSkinMenu, TFindReplace, TDocumentLook,
// TDocumentRecovery.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "common/SettingsFile.h"
#include "common/gui/SettingsLocation.h"
#include "full/DocumentRecovery.h"
#include "full/core/FileIdentity.h"
#include "tools/ui/ToolWindows.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QStatusBar;
class QToolBar;
class QToolButton;
class TBackgroundWork;
class TClickLabel;
class TDialogs;
class TDocumentEdit;
class TDocumentHighlighter;
class TDocumentLook;
class TTotalsMargin;
class TFindReplace;
class TInputRevision;
class TKelParser;
class TLiveResult;
class TSettingsAutoSave;
class TShell;
class TQuillonPreviewForm;
class TSkinMenu;
class TfrmAbout;
class TfrmStartup;
struct TDemoDocument;
struct TLinesOutcome;
struct TTotalsScope;

namespace numlet {

struct TCommandRow;

// What the window needs from outside: the dialog and shell seams, where its files lie, its command line.
struct TMainEnvironment {
    TDialogs& Dialogs;
    TShell& Shell;
    TSettingsLocation SettingsPath;  // Numlet.ini, as read and as written
    QString ProgramFolder;           // the folder that holds help.html
    QStringList Arguments;           // the command-line arguments after the program's own name
    TRecoveryPlace Recovery;         // where unsaved text is kept; no folder: nowhere
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(const TMainEnvironment& environment, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The windows created after this one at start-up, shown from the Help menu.
    void SetStartupWindow(TfrmStartup* window) { FStartupWindow = window; }
    void SetAboutWindow(TfrmAbout* window) { FAboutWindow = window; }
    void SetToolWindows(const TToolWindows& windows) { FToolWindows = windows; }
    void SetPreviewWindow(TQuillonPreviewForm* window) { FPreviewWindow = window; }

    // The action of a command by its name in the command table ("mmiSave"); shared by menu item and tool
    // button. Unknown names are a programming error.
    QAction* Command(std::string_view name) const;
    // The tool button of a command that has one.
    QToolButton* ToolButton(std::string_view name) const;

    // The open document's path; empty for an untitled one.
    const QString& DocumentFile() const { return FDocumentFile; }
    // 0: Calculate takes the whole text; 1: the selection.
    int CalcScope() const { return FCalcScope; }
    // The stored key of the skin in force ("深色"), written to Numlet.ini at closing.
    QString CurrentSkin() const;

    // Raises on a file that cannot be read; the editor and the document's name then stay as they were.
    void OpenDocument(const QString& path);
    void FilesDropped(const QList<QUrl>& urls);
    // Offers the unsaved text an ended instance left behind (restore or discard); called once the window shows.
    void RestoreUnsavedWork();
    // This instance's recovery file, which exists while its unsaved text is kept.
    QString RecoveryFile() const;
    // The editor's lines as the core reads them (an empty editor has none).
    std::vector<std::string> DocumentLines() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The command table names the handlers below.
    friend std::span<const TCommandRow> MainCommandTable();

    // Command handlers, connected through their rows of the command table (U_MainCommandTable.cpp).
    void mmiNewClick();
    void mmiOpenClick();
    void mmiSaveClick();
    void mmiSaveasClick();
    void mmiCalculateClick();
    void mmiCalculateBClick();
    void mmiPrintClick();
    void mmiExportPdfClick();
    void mmiExitClick();
    void mmiUndoClick();
    void mmiRedoClick();
    void mmiCutClick();
    void mmiDeleteClick();
    void mmiCopyClick();
    void mmiPasteClick();
    void mmiFontClick();
    void mmiBgColorClick();
    void mmiFindClick();
    void mmiReplaceClick();
    void mmiFindNextClick();
    void mmiFindPreviousClick();
    void mmiSelectAllClick();
    void mmiClearClick();
    void mmiShowTotalsClick();
    void mmiSyntaxColoursClick();
    void mmiHelpDocumentClick();
    void mmiWebsiteClick();
    void mmiDemo1Click();
    void mmiDemo2Click();
    void mmiDemo3Click();
    void mmiStartupClick();
    void mmiAboutClick();
    void mmiToolDigitallyConvertClick();
    void mmiToolMeasurementConvertClick();
    void mmiToolLoanCalcClick();
    void mmiToolLongIntCalcClick();
    void mmiToolPermutationClick();
    void mmiToolCombinationClick();

    // Editor notifications.
    void retTextChange();
    void retTextKeyPress();
    void retTextKeyUp();
    void retTextMouseUp();
    void pnlAutoCopyLabelClick();
    void UpdateCaretStatus();
    void UpdateCalcScope();
    void UpdateCalcScopeLabel();
    void ShowCalculation(const std::vector<std::string>& lines, const TLinesOutcome& outcome);
    void ShowLiveOutcome(const std::vector<std::string>& lines, const TLinesOutcome& outcome);
    void ShowLiveFailure(const QString& text);
    // The running totals' lines: the scope's, from the block of its first line.
    TTotalsScope TotalsScope();
    void ShowTotals(bool shown);
    void ShowSyntaxColours(bool shown);

    void FormCreate();
    void BuildControls();
    // Makes the runners and helpers behind the controls and connects the controls' notifications (U_MainWiring.cpp).
    void ConnectControls();
    void BuildCommands();
    void BuildMenus();
    void BuildToolBar();
    void HandleCommandLine();
    // The Edit menu's second redo key, its enabled states and the box its commands act on (U_MainEdit.cpp).
    void SetUpEditCommands();
    // The box the Edit menu's commands act on: the focused one of retText and edtResult, or, while the menu
    // bar or a menu has the focus, the one of the two that had it last; nullptr for any other control.
    QWidget* EditTarget() const;
    void UpdateEditCommands();
    void LoadSettings();
    void SaveSettings();
    // The settings as the window holds them now, and their writing; `report` shows a failure.
    TNumletSettings CollectSettings() const;
    bool WriteSettings(const TNumletSettings& settings, bool report);
    // Written as soon as a setting changes (TSettingsAutoSave), skipped when nothing differs from the file.
    void SetUpSettingsAutoSave();
    void SaveChangedSettings();

    // Asks about unsaved changes; false means stop (Cancel, or a save that failed or was cancelled).
    bool ConfirmSaveChanges(const QString& question);
    bool SaveTo(const QString& path);  // false after a reported error
    bool SaveOrReport();               // Save; false when the text did not reach the file
    void LoadLines(const std::vector<std::string>& lines);
    // The document's modified flag, which Save's enabled state follows.
    void SetModified(bool modified);
    void ShowDocumentName();
    void LoadDemo(const TDemoDocument& demo);
    void ReportError(const QString& text);

    // The document's file as it was read or written last, and another program's changes to it (U_MainDiskChanges.cpp).
    enum class TOverwrite { Overwrite, SaveAs, Stop };
    void RememberDocumentFile();
    TOverwrite AskBeforeOverwritingChangedFile();
    void OfferReload();
    // Unsaved text kept in the recovery file (U_MainRecovery.cpp).
    void SetUpRecovery(const TRecoveryPlace& place);

    TDialogs& FDialogs;
    TShell& FShell;
    TSettingsLocation FSettingsPath;
    QString FProgramFolder;
    QStringList FArguments;

    // Document state.
    QString FDocumentFile;
    int FCalcScope = 0;
    QString FWatchedFile;                           // the file whose identity is remembered
    std::optional<TFileIdentity> FWatchedIdentity;  // as read or written last
    std::optional<TFileIdentity> FDeclinedReload;   // a change the user chose not to reload
    bool FAskingReload = false;

    // Controls, named as in the design.
    QToolBar* tblTools = nullptr;
    TDocumentEdit* retText = nullptr;
    QWidget* pnlBottom = nullptr;
    QLabel* pnlCalcTypeLabel = nullptr;
    QLabel* pnlRowColumnLabel = nullptr;
    QSpinBox* setXsws = nullptr;
    QCheckBox* chkAutoCopy = nullptr;
    TClickLabel* pnlAutoCopyLabel = nullptr;
    QLineEdit* edtResult = nullptr;
    QStatusBar* stbStatus = nullptr;
    QLabel* stbStatusPanel = nullptr;
    QLabel* stbLiveResult = nullptr;  // what Calculate would show for the current scope
    // The menus that are not built from the command table: the skins menu, the demo submenu and the
    // program-information items.
    QMenu* mmiSkins = nullptr;
    QMenu* mmiDemo = nullptr;
    QMenu* mmiProgramInfo = nullptr;

    std::unique_ptr<TKelParser> FParser;
    TBackgroundWork* FCalculation = nullptr;       // Calculate's long work (U_MainCalculation.cpp)
    TInputRevision* FRevision = nullptr;           // the document's changes, against which a result is checked
    TLiveResult* FLiveResult = nullptr;            // the status bar's live result (LiveResult.cpp)
    TSkinMenu* FSkinMenu = nullptr;                // the skins menu and the skin component (SkinMenu.cpp)
    TFindReplace* FFindReplace = nullptr;          // the find and replace dialogs (FindReplace.cpp)
    TTotalsMargin* FTotals = nullptr;              // the running totals beside the lines (TotalsMargin.cpp)
    TDocumentHighlighter* FHighlighter = nullptr;  // the syntax colours (DocumentHighlighter.cpp)
    std::unique_ptr<TDocumentLook> FDocumentLook;  // the document's own, skin and design colours
    TDocumentRecovery* FRecovery = nullptr;        // the recovery file of unsaved text (DocumentRecovery.cpp)
    TSettingsAutoSave* FSettingsAutoSave = nullptr;
    std::optional<TNumletSettings> FWrittenSettings;  // as last read or written; nothing newer to write
    QWidget* FLastEditBox = nullptr;                  // retText or edtResult, whichever had the focus last
    // The receiver of the Edit menu's notifications; it goes with the window's fields, before the controls, so
    // no notification of the window's teardown reaches them.
    std::unique_ptr<QObject> FEditContext;
    TfrmStartup* FStartupWindow = nullptr;
    TfrmAbout* FAboutWindow = nullptr;
    TToolWindows FToolWindows{};
    TQuillonPreviewForm* FPreviewWindow = nullptr;
    std::map<std::string, QAction*, std::less<>> FCommands;  // by command name
};

}  // namespace numlet
