// numlets::TfrmMain, the window of NumletS: the one-line calculator with its options, history list and settings.
#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/ExpressionRecall.h"
#include "common/SettingsFile.h"
#include "common/gui/SettingsLocation.h"
#include "simple/KeptHistory.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TBackgroundWork;
class TClickLabel;
class TInputRevision;
struct TSimpleOutcome;
class TKelParser;
class TDialogs;
class TSettingsAutoSave;
class TShell;
class TfrmAbout;

namespace numlets {

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // settingsPath: the NumletS.ini to read now and to write at every close; programFolder: where help.html lies.
    TfrmMain(TDialogs& dialogs, TShell& shell, const TSettingsLocation& settingsPath, const QString& programFolder,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The About window shown by the Help menu; created on first use when the program did not pass one.
    void SetAboutWindow(TfrmAbout* about) { FAboutWindow = about; }

    // The action of a menu command by its name in the command table ("mmiSaveAs"). Unknown names are a
    // programming error.
    QAction* Command(std::string_view name) const;

    // The history's colours live here as well as in its palette, so they are saved exactly as set.
    QColor HistoryBgColor() const { return FHistoryBgColor; }
    QColor HistoryFontColor() const { return FHistoryFontColor; }
    void SetHistoryColors(const QColor& background, const QColor& text);

public slots:
    void btnCalcClick();
    void mmiExitClick();
    void pnlClearInputAndResultClick();
    void pnlAutoAddLabelClick();
    void pnlAutoCopyLabelClick();
    void pnlFiltrateCommaLabelClick();
    void pnlKeepSpaceClick();
    void pnlKeepHistoryClick();
    void btnSaveasClick();
    void btnClearClick();
    void btnFontClick();
    void mmiHelpDocumentClick();
    void mmiWebsiteClick();
    void mmiAboutClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, named as in the design; tests find them by their object names.
    QLineEdit* edtExpression;
    QPushButton* btnCalc;
    QLineEdit* edtResult;
    QSpinBox* setXsws;
    QCheckBox* chkClearInputAndResult;
    QCheckBox* chkAutoAdd;
    QCheckBox* chkAutoCopy;
    QCheckBox* chkFiltrateComma;
    QCheckBox* chkKeepSpace;
    QCheckBox* chkKeepHistory;
    TClickLabel* pnlClearInputAndResult;
    TClickLabel* pnlAutoAddLabel;
    TClickLabel* pnlAutoCopyLabel;
    TClickLabel* pnlFiltrateCommaLabel;
    TClickLabel* pnlKeepSpace;
    TClickLabel* pnlKeepHistory;
    QPushButton* btnFont;
    QPushButton* btnSaveas;
    QPushButton* btnClear;
    QPlainTextEdit* memHistory;

    void FormCreate();
    void BuildControls();
    void BuildMenu();
    void LoadSettings();
    // Writes the settings and the kept history; false when the history could not be kept (the window then
    // stays open, so that its lines are not lost).
    bool SaveSettings();
    // The settings as the window holds them now, and their writing; `report` shows a failure.
    TNumletSSettings CollectSettings() const;
    bool WriteSettings(const TNumletSSettings& settings, bool report);
    // Written as soon as a setting changes, skipped when nothing differs from the file.
    void SetUpSettingsAutoSave();
    void SaveChangedSettings();
    TSettingsAutoSave* FSettingsAutoSave = nullptr;
    std::optional<TNumletSSettings> FWrittenSettings;  // as last read or written
    void Warn(const QString& text);
    void ShowOutcome(const std::string& expression, const TSimpleOutcome& outcome);
    bool AskYesNo(const QString& text);

    TDialogs& FDialogs;
    TShell& FShell;
    TSettingsLocation FSettingsPath;
    QString FProgramFolder;
    std::unique_ptr<TKelParser> FParser;
    TfrmAbout* FAboutWindow = nullptr;
    QColor FHistoryBgColor;
    QColor FHistoryFontColor;
    // The font dialog starts from what it returned last, not from the history's current font.
    QFont FLastDialogFont;
    // Enter counts only when its press also reached edtExpression (not the press that closed a message box).
    bool FEnterPressedInExpression = false;
    TBackgroundWork* FCalculation = nullptr;  // a long expression's calculation
    TInputRevision* FRevision = nullptr;      // the expression's changes, against which a result is checked
    std::map<std::string, QAction*, std::less<>> FCommands;  // by command name
    // The expressions of this run's history lines: Up, Down and Escape walk them, a double click recalls one.
    TExpressionRecall FRecall;
    bool RecallKey(int key);
    // The history kept across runs when chkKeepHistory is ticked: read at creation, written at closing.
    // KeepHistory gives false (after saying why) when the lines could not be kept.
    void RestoreKeptHistory();
    bool KeepHistory();
    // Turning the option off offers to remove the file this run read.
    void KeepHistoryToggled(bool keep);
    // A kept history file that could not be read at creation: it is neither overwritten nor removed.
    QString FUnreadableKeptHistory;
    // The kept history file this run read (or last wrote); empty when none.
    QString FKeptHistoryRead;
    TKeptHistoryRun FKeptRun;
    // The history's lines as they are kept and saved; the list shows each as one line.
    QStringList FHistory;
    // A new line of the history; expression is what recalling it puts back in the expression box.
    void AppendHistoryLine(const QString& line, const std::string& expression);
    void ShowRestoredHistory(const QStringList& lines);
    // Closing with the option ticked: this run's lines added to the file, or after a clearing the file rewritten.
    QString AppendKeptHistory(const QString& path);
    QString RewriteKeptHistory(const QString& path);
    qint64 FKeptSize = 0;  // the kept file's size when this run read (or last wrote) it
    // The history list's lines; none when it is empty.
    QStringList HistoryLines() const { return FHistory; }
    bool RecallLineAt(const QPoint& position);
};

}  // namespace numlets
