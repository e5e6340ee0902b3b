// TfrmMain of NumletS: creation, controls and menu.
#include "simple/U_MainS.h"

#include <limits>

#include "common/gui/DarkPalette.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "common/gui/SystemMenu.h"
#include "common/gui/WindowPlacement.h"
#include "engine/KelParser10.h"
#include "simple/ExpressionAssist.h"
#include "simple/ProgramIconS.h"
#include "simple/U_MainS_CommandTable.h"

#include <map>

namespace numlets {

namespace {

// The design rectangle is only a starting point: ApplyWindowRect may move it when the screen is
// too small, and LoadSettings may then replace it with the stored placement.
constexpr int kDesignWidth = 420;
constexpr int kDesignHeight = 640;
constexpr int kDesignLeft = 650;
constexpr int kDesignTop = 151;
constexpr int kMinimumWidth = 377;
constexpr int kMinimumHeight = 400;

// Default colour of the history text, red 128 with no green or blue; LoadSettings keeps it when
// the file has no font colour key.
QColor Maroon() { return QColor(0x80, 0, 0); }

// Changes only the Text and Base roles of a copy of the widget's palette and writes the copy back,
// so the other roles stay as they were; callers that give only a text colour also get a white
// background.
void SetTextColor(QWidget* w, const QColor& text, const QColor& base = Qt::white) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

// Hands the new row's horizontal layout back through the reference, so the caller fills that
// layout right after the call; each call overwrites the caller's pointer, so a row must be filled
// before the next Row call.
QWidget* Row(QWidget* parent, QHBoxLayout*& layout, int left, int right) {
    auto* row = new QWidget(parent);
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(left, 2, right, 2);
    return row;
}

}  // namespace

TfrmMain::TfrmMain(TDialogs& dialogs, TShell& shell, const TSettingsLocation& settingsPath,
                   const QString& programFolder, QWidget* parent)
    : QMainWindow(parent),
      FDialogs(dialogs),
      FShell(shell),
      FSettingsPath(settingsPath),
      FProgramFolder(programFolder),
      FParser(std::make_unique<TKelParser>()),
      FLastDialogFont(QStringLiteral("MS Sans Serif"), 8) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(NumletSIcon());
    BuildControls();
    new TExpressionAssist(*edtExpression);  // names completed, the bracket pair shown
    FRevision = new TInputRevision(this);
    FRevision->Watch(edtExpression);
    FCalculation = new TBackgroundWork(this, FDialogs, btnCalc);
    BuildMenu();
    // FormResize: sizes below the minimum (typed by the user or read from the settings) come back at the
    // minimum, and the layouts keep the expression and result boxes as wide as their panels.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // At the design place unless the screen is too small for it; the settings may move it.
    ApplyWindowRect(*this, {kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight});
    // Settings are read only once the controls, the menu and the design placement exist, so stored
    // values override them; the auto-save is set up afterwards, so its first snapshot holds the
    // loaded values and the changes LoadSettings made start no write.
    FormCreate();
    SetUpSettingsAutoSave();
}

// Defined in this file, which includes the parser's header, so FParser's deleter is compiled where
// TKelParser is complete.
TfrmMain::~TfrmMain() = default;

// The chkKeepHistory connection made in BuildControls already exists here, so a stored true that
// ticks the box also runs KeepHistoryToggled.
void TfrmMain::FormCreate() {
    // Message boxes name "Numlet" themselves; an application display name would be appended to the caption.
    setWindowTitle(QStringLiteral("Numlet v6.9 简易版"));
    LoadSettings();
}

// Widgets are stacked top to bottom in one column; only the history area is added with a stretch
// factor, so any extra window height goes to the history list.
void TfrmMain::BuildControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    // Shared by every Row call and by the option lambda; it always points at the layout of the row
    // being filled.
    QHBoxLayout* row = nullptr;

    column->addWidget(new QLabel(QStringLiteral("    请输入要计算的表达式："), central));
    QWidget* expressionRow = Row(central, row, 8, 8);
    edtExpression = new QLineEdit(expressionRow);
    edtExpression->setObjectName(QStringLiteral("edtExpression"));
    // A line edit cuts what is pasted at 32,767 characters without a word; the engine takes any length (a
    // long text is calculated off the window's thread), so nothing is cut.
    edtExpression->setMaxLength(std::numeric_limits<int>::max());
    QFont expressionFont = edtExpression->font();
    expressionFont.setPointSize(10);
    edtExpression->setFont(expressionFont);
    SetTextColor(edtExpression, Qt::red);
    // The expression is typed in Latin letters; an input method may still be switched on for "、" or "％".
    edtExpression->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    // Events for the expression box pass through this window's eventFilter before the line edit
    // sees them.
    edtExpression->installEventFilter(this);
    btnCalc = new QPushButton(QStringLiteral("计算"), expressionRow);
    btnCalc->setToolTip(QStringLiteral("计算 (Enter、F5、F9)"));
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    // The stretch factor lets the expression box take the row's spare width while the button keeps
    // its own size.
    row->addWidget(edtExpression, 1);
    row->addWidget(btnCalc);
    column->addWidget(expressionRow);

    column->addWidget(new QLabel(QStringLiteral("    计算结果："), central));
    QWidget* resultRow = Row(central, row, 8, 9);
    edtResult = new QLineEdit(QStringLiteral("0"), resultRow);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    edtResult->setReadOnly(true);
    SetTextColor(edtResult, QColor(0, 0x80, 0));
    row->addWidget(edtResult);
    column->addWidget(resultRow);

    QWidget* decimalsRow = Row(central, row, 0, 8);
    setXsws = new QSpinBox(decimalsRow);
    setXsws->setObjectName(QStringLiteral("setXsws"));
    // QSpinBox clamps every setValue to this range, so a stored 12 shows as 8 and a negative value
    // as 0.
    setXsws->setRange(0, 8);
    setXsws->setValue(2);
    SetTextColor(setXsws, Qt::blue);
    row->addWidget(new QLabel(QStringLiteral("    计算结果保留位数："), decimalsRow));
    row->addWidget(setXsws);
    row->addWidget(new QLabel(QStringLiteral("位小数"), decimalsRow));
    row->addStretch(1);
    column->addWidget(decimalsRow);

    // Each option is an unlabelled check box beside a clickable caption that takes the row's spare
    // width; a click on the caption runs the given handler through Guarded, and both new widgets
    // are written into the members passed by reference.
    auto option = [&](QCheckBox*& check, TClickLabel*& panel, const char* checkName, const char* panelName,
                      const QString& caption, bool ticked, void (TfrmMain::*handler)()) {
        QWidget* optionRow = Row(central, row, 24, 8);
        check = new QCheckBox(optionRow);
        check->setObjectName(QLatin1String(checkName));
        check->setChecked(ticked);
        panel = new TClickLabel(caption, optionRow);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setObjectName(QLatin1String(panelName));
        connect(panel, &TClickLabel::clicked, this, Guarded(FDialogs, this, handler));
        row->addWidget(check);
        row->addWidget(panel, 1);
        column->addWidget(optionRow);
    };
    // The ticked flags are design values: only AutoAdd and AutoCopy start ticked, and LoadSettings
    // may change any of them.
    option(chkClearInputAndResult, pnlClearInputAndResult, "chkClearInputAndResult", "pnlClearInputAndResult",
           QStringLiteral("计算后清空表达式和计算结果"), false, &TfrmMain::pnlClearInputAndResultClick);
    option(chkAutoAdd, pnlAutoAddLabel, "chkAutoAdd", "pnlAutoAddLabel", QStringLiteral("自动添加算式到历史记录"), true,
           &TfrmMain::pnlAutoAddLabelClick);
    option(chkAutoCopy, pnlAutoCopyLabel, "chkAutoCopy", "pnlAutoCopyLabel", QStringLiteral("自动复制计算结果"), true,
           &TfrmMain::pnlAutoCopyLabelClick);
    option(chkFiltrateComma, pnlFiltrateCommaLabel, "chkFiltrateComma", "pnlFiltrateCommaLabel",
           QStringLiteral("自动过滤逗号【，】符号"), false, &TfrmMain::pnlFiltrateCommaLabelClick);
    option(chkKeepSpace, pnlKeepSpace, "chkKeepSpace", "pnlKeepSpace",
           QStringLiteral("历史记录的算式, 等号两侧保留一个空格"), false, &TfrmMain::pnlKeepSpaceClick);
    option(chkKeepHistory, pnlKeepHistory, "chkKeepHistory", "pnlKeepHistory", QStringLiteral("退出时保留历史记录"),
           false, &TfrmMain::pnlKeepHistoryClick);

    // The caption's stretch factor pushes the three buttons to the right edge.
    QWidget* historyHeader = Row(central, row, 0, 11);
    row->addWidget(new QLabel(QStringLiteral("    计算历史记录"), historyHeader), 1);
    btnFont = new QPushButton(QStringLiteral("字体"), historyHeader);
    btnSaveas = new QPushButton(QStringLiteral("保存"), historyHeader);
    btnSaveas->setToolTip(QStringLiteral("保存历史记录 (Ctrl+S)"));
    btnClear = new QPushButton(QStringLiteral("清空"), historyHeader);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    btnSaveas->setObjectName(QStringLiteral("btnSaveas"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    row->addWidget(btnFont);
    row->addWidget(btnSaveas);
    row->addWidget(btnClear);
    column->addWidget(historyHeader);

    auto* historyArea = new QWidget(central);
    auto* historyLayout = new QVBoxLayout(historyArea);
    historyLayout->setContentsMargins(11, 0, 11, 11);
    memHistory = new QPlainTextEdit(historyArea);
    memHistory->setObjectName(QStringLiteral("memHistory"));
    memHistory->setReadOnly(true);
    memHistory->setMaximumBlockCount(kShownHistoryLines);  // the oldest lines leave the list, not the file
    // Without wrapping, and with both scroll bars always shown, each history line stays one row
    // and long lines scroll sideways.
    memHistory->setLineWrapMode(QPlainTextEdit::NoWrap);
    memHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHistory->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Sets FHistoryBgColor and FHistoryFontColor to their design values, which LoadSettings starts
    // from when a colour key is absent.
    SetHistoryColors(Qt::white, Maroon());
    memHistory->viewport()->installEventFilter(this);  // a double click recalls the line's expression
    historyLayout->addWidget(memHistory);
    column->addWidget(historyArea, 1);

    setCentralWidget(central);

    connect(btnCalc, &QPushButton::clicked, this, Guarded(FDialogs, this, &TfrmMain::btnCalcClick));
    // textEdited fires only for the user's own edits, not for setText, so text the program puts in
    // the box leaves FRecall as it is.
    connect(edtExpression, &QLineEdit::textEdited, this, [this] { FRecall.Reset(); });
    connect(btnFont, &QPushButton::clicked, this, Guarded(FDialogs, this, &TfrmMain::btnFontClick));
    connect(btnSaveas, &QPushButton::clicked, this, Guarded(FDialogs, this, &TfrmMain::btnSaveasClick));
    connect(btnClear, &QPushButton::clicked, this, Guarded(FDialogs, this, &TfrmMain::btnClearClick));
    // This handler goes through RunReportingErrors with the "Numlet" caption rather than through
    // Guarded, as the buttons and captions do.
    connect(chkKeepHistory, &QCheckBox::toggled, this, [this](bool keep) {
        RunReportingErrors(FDialogs, this, QStringLiteral("Numlet"), [this, keep] { KeepHistoryToggled(keep); });
    });
}

// Both top menus are created before the table is read, so each row lands in its menu in table
// order; every action is also registered by name in FCommands for Command.
void TfrmMain::BuildMenu() {
    std::map<TSimpleMenu, QMenu*> menus;
    menus[TSimpleMenu::File] = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    menus[TSimpleMenu::Help] = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    for (const TSimpleCommandRow& row : SimpleCommandTable()) {
        QMenu* menu = menus[row.Menu];
        if (row.SeparatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(style()->standardIcon(row.Icon), QString::fromUtf8(row.Caption));
        action->setObjectName(QString::fromLatin1(row.Name));
        if (row.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, Guarded(FDialogs, this, row.Handler));
        FCommands.emplace(row.Name, action);
    }
    menus[TSimpleMenu::Help]->addSeparator();
    // The system menu items come after every table command, below a separator of their own.
    InstallSystemMenuItems(*this, *menus[TSimpleMenu::Help]->addMenu(QStringLiteral("系统菜单")));
}

// qFatal ends the program, so every name a caller passes must match a row's Name in
// SimpleCommandTable.
QAction* TfrmMain::Command(std::string_view name) const {
    const auto found = FCommands.find(name);
    if (found == FCommands.end()) qFatal("no command named %.*s", static_cast<int>(name.size()), name.data());
    return found->second;
}

// CollectSettings saves FHistoryBgColor and FHistoryFontColor, so the file keeps the colours as
// chosen even when the text is drawn in another colour.
void TfrmMain::SetHistoryColors(const QColor& background, const QColor& text) {
    FHistoryBgColor = background;
    FHistoryFontColor = text;
    // The colours are kept as chosen; the history is drawn in a font colour that reads on its background.
    SetTextColor(memHistory, ReadableText(text, background), background);
}

}  // namespace numlets
