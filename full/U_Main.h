// TfrmMain: the full edition's main window: document editor, calculation controls, menus and tool bar.
// Its definitions are split by concern: U_MainLayout.cpp (controls, and menus and tool bar built from the command
// table in U_MainCommandTable.cpp), U_MainCalculation.cpp,
// U_MainFiles.cpp, U_MainSettings.cpp, U_MainPrint.cpp, U_MainEdit.cpp (the Edit menu) and U_MainCommands.cpp (help,
// demos, splash, About, closing, the Tools menu).
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "common/ErrorLocation.h"
#include "common/gui/SettingsLocation.h"
#include "tools/ui/ToolWindows.h"

#include <map>
#include <memory>
#include <optional>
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
class TClickLabel;
class TDialogs;
class TDocumentEdit;
class TFindReplace;
class QThread;
class QTimer;
class TKelParser;
class TShell;
class TQuillonPreviewForm;
class TSkinMenu;
class TfrmAbout;
class TfrmStartup;
struct TDemoDocument;

// What the window needs from outside: the dialog and shell seams, where its files lie, its command line.
struct TMainEnvironment {
    TDialogs& Dialogs;
    TShell& Shell;
    TSettingsLocation SettingsPath;  // Numlet.ini, as read and as written
    QString ProgramFolder;           // the folder that holds help.html
    QStringList Arguments;           // the command-line arguments after the program's own name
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

    // Document state.
    QString DocumentFile;
    int CalcScope = 0;  // 0 whole text, 1 selection
    bool SkipNextChange = true;
    bool FCalculating = false;  // a long calculation runs: a second Calculate waits for nothing and returns
    QString CurrentSkin;

    // Controls.
    QToolBar* tblTools = nullptr;
    TDocumentEdit* retText = nullptr;
    QPlainTextEdit* retSelect = nullptr;
    QWidget* pnlBottom = nullptr;
    QLabel* pnlCalcTypeLabel = nullptr;
    QLabel* pnlRowColumnLabel = nullptr;
    QSpinBox* setXsws = nullptr;
    QCheckBox* chkAutoCopy = nullptr;
    TClickLabel* pnlAutoCopyLabel = nullptr;
    QLineEdit* edtResult = nullptr;
    QStatusBar* stbStatus = nullptr;
    QLabel* stbStatusPanel = nullptr;
    // What Calculate would show for the current scope, worked out shortly after each change.
    QLabel* stbLiveResult = nullptr;

    // The menus that are not built from the command table: the skins menu, the demo submenu and the
    // program-information items.
    QMenu* mmiSkins = nullptr;
    QMenu* mmiDemo = nullptr;
    QMenu* mmiProgramInfo = nullptr;

    // The action of a command by its name in the command table ("mmiSave"); shared by menu item and tool
    // button. Unknown names are a programming error.
    QAction* Command(std::string_view name) const;
    // The tool button of a command that has one.
    QToolButton* ToolButton(std::string_view name) const;

    // File operations.
    void OpenDocument(const QString& path);  // raises on a file that cannot be read
    // Asks about unsaved changes; false means stop (Cancel, or a save that failed or was cancelled).
    bool ConfirmSaveChanges(const QString& question);
    void LoadSettings();
    void SaveSettings();

    // The editor's lines as the core reads them (an empty editor has none).
    std::vector<std::string> DocumentLines() const;

public slots:
    // Command handlers, connected through their rows of the command table (U_MainCommandTable.cpp).
    void mmiNewClick();
    void mmiOpenClick();
    void mmiSaveClick();
    void mmiSaveasClick();
    void mmiCalculateClick();
    void mmiCalculateBClick();
    void mmiPrintClick();
    void mmiExitClick();
    void mmiCopyClick();
    void mmiPasteClick();
    void mmiFontClick();
    void mmiBgColorClick();
    void mmiFindClick();
    void mmiReplaceClick();
    void mmiSelectAllClick();
    void mmiClearClick();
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
    void retTextChange();
    void retTextKeyPress();
    void retTextKeyUp();
    void retTextMouseUp();
    void pnlAutoCopyLabelClick();
    void UpdateCaretStatus();
    void UpdateCalcScope();
    // The lines of the current scope as Calculate reads them (the selection, or the whole document).
    std::vector<std::string> ScopeLines();
    // Restarts the short wait after which the live result follows the latest change.
    void ScheduleLiveResult();
    void UpdateLiveResult();
    // A long document's live result is still being worked out.
    bool LiveResultPending() const { return FLiveWorker != nullptr; }
    // Marks where the scope's lines go wrong in the editor (or clears the mark when where is empty) and
    // returns the reason with the document's line number ("第3行: 运算符后缺少数字").
    QString MarkError(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where);
    void FilesDropped(const QList<QUrl>& urls);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateCalcScopeLabel();
    void FormCreate();
    void BuildControls();
    void BuildCommands();
    void BuildMenus();
    void BuildToolBar();
    void HandleCommandLine();

    bool SaveTo(const QString& path);  // false after a reported error
    bool SaveOrReport();               // Save; false when the text did not reach the file
    void LoadLines(const std::vector<std::string>& lines);
    void SetModified(bool modified);
    void ShowDocumentName();
    void LoadDemo(const TDemoDocument& demo);
    void ReportError(const QString& text);

    TDialogs& FDialogs;
    TShell& FShell;
    TSettingsLocation FSettingsPath;
    QString FProgramFolder;
    QStringList FArguments;
    std::unique_ptr<TKelParser> FParser;
    // The live result has its own parser: Calculate may be using the other one on a worker thread.
    std::unique_ptr<TKelParser> FLiveParser;
    QTimer* FLiveTimer = nullptr;
    // A long document's live result is worked out on a worker thread (one at a time); a change while it
    // runs asks for another round when it ends, and an answer for an older text is dropped.
    QThread* FLiveWorker = nullptr;
    bool FLiveRerun = false;
    int FLiveGeneration = 0;
    void StartLiveWorker(std::vector<std::string> lines);
    void ShowLiveOutcome(const std::vector<std::string>& lines, const TLinesOutcome& outcome);
    TfrmStartup* FStartupWindow = nullptr;
    TfrmAbout* FAboutWindow = nullptr;
    TToolWindows FToolWindows{};
    TQuillonPreviewForm* FPreviewWindow = nullptr;
    TSkinMenu* FSkinMenu = nullptr;                          // the skins menu and the skin component (SkinMenu.cpp)
    TFindReplace* FFindReplace = nullptr;                    // the find and replace dialogs (FindReplace.cpp)
    std::map<std::string, QAction*, std::less<>> FCommands;  // by command name
    bool FCentred = false;
};
