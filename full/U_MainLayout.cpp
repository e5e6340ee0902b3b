// TfrmMain: creation of the window, its controls and its command table (menus and tool bar).
#include "full/U_Main.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/DarkPalette.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "common/gui/SystemMenu.h"
#include "common/gui/WindowPlacement.h"
#include "engine/KelParser10.h"
#include "full/Artwork.h"
#include "full/DocumentEdit.h"
#include "full/DocumentHighlighter.h"
#include "full/DocumentLook.h"
#include "full/DocumentScope.h"
#include "full/FindReplace.h"
#include "full/LiveResult.h"
#include "full/SkinMenu.h"
#include "full/TotalsMargin.h"
#include "full/U_MainCommandTable.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace numlet {

namespace {

QFont pixelFont(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The design colour, or the nearest of its hue that reads on the palette's background when the desktop's palette
// is dark (the document's colours are TDocumentLook's from here on).
void setTextColor(QWidget* widget, const QColor& color, QPalette::ColorRole background = QPalette::Base) {
    QPalette palette = widget->palette();
    const QColor readable = ReadableTextColor(palette, color, background);
    palette.setColor(QPalette::WindowText, readable);
    palette.setColor(QPalette::Text, readable);
    widget->setPalette(palette);
}

}  // namespace

TfrmMain::TfrmMain(const TMainEnvironment& environment, QWidget* parent)
    : QMainWindow(parent),
      FDialogs(environment.Dialogs),
      FShell(environment.Shell),
      FSettingsPath(environment.SettingsPath),
      FProgramFolder(environment.ProgramFolder),
      FArguments(environment.Arguments),
      FParser(std::make_unique<TKelParser>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Numlet"));
    resize(770, 588);
    // FormResize: the client area stays at least 640 by 320 (less only on a screen too small for it, frame
    // included); the bottom panel's layout widens the result box.
    setMinimumSize(640, 320);
    // Centred when first shown, whatever position the settings hold, and within the screen.
    CentreOnFirstShow(*this);
    BuildCommands();
    BuildMenus();
    BuildToolBar();
    BuildControls();
    ConnectControls();
    SetUpRecovery(environment.Recovery);
    FormCreate();
    SetUpSettingsAutoSave();
}

// The runners, children of the window, wait for their workers before the controls go.
TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate() {
    FDocumentFile.clear();
    FCalcScope = 0;
    setWindowTitle(QStringLiteral("Numlet v6.9"));
    // Additions beside the specified Edit items: both on until the settings say otherwise.
    for (const char* name : {"mmiShowTotals", "mmiSyntaxColours"}) {
        Command(name)->setCheckable(true);
        Command(name)->setChecked(true);
    }
    FFindReplace = new TFindReplace(*retText, FDialogs, *this);
    // A search's selection ends a selection scope at once: Calculate would otherwise take the found text.
    connect(FFindReplace, &TFindReplace::selected, this, Guarded(FDialogs, this, &TfrmMain::UpdateCalcScope));
    SetUpEditCommands();
    FSkinMenu = new TSkinMenu(*mmiSkins, FDialogs, *this);
    connect(FSkinMenu, &TSkinMenu::skinApplied, this, [this] { FDocumentLook->SetSkin(FSkinMenu->DocumentColours()); });
    FSkinMenu->BuildSkinMenu(FProgramFolder);
    // A failing step (a command-line document that cannot be read) is reported and ends the creation
    // steps there: the window still opens, without the later steps.
    try {
        LoadSettings();
        setAcceptDrops(true);
        HandleCommandLine();
        InstallSystemMenuItems(*this, *mmiProgramInfo);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}

namespace {

QColor TileColor(TIconTile tile) {
    switch (tile) {
        case TIconTile::FileTile: return QColor(45, 100, 170);
        case TIconTile::CalcTile: return QColor(200, 90, 30);
        case TIconTile::EditTile: return QColor(60, 140, 80);
        case TIconTile::HelpTile: return QColor(110, 80, 160);
        case TIconTile::ExitTile: return QColor(170, 40, 40);
    }
    return {};
}

}  // namespace

void TfrmMain::BuildCommands() {
    for (const TCommandRow& row : MainCommandTable()) {
        const QString caption = QString::fromUtf8(row.Caption);
        const QIcon icon = row.Icon.Name ? CommandIcon(QString::fromLatin1(row.Icon.Name),
                                                       QString::fromUtf8(row.Icon.Glyph), TileColor(row.Icon.Tile))
                                         : QIcon();
        auto* action = new QAction(icon, caption, this);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setIconVisibleInMenu(true);
        const QString hint = row.Hint ? QString::fromUtf8(row.Hint) : QString(caption).remove(QLatin1Char('&'));
        action->setIconText(hint);
        if (row.Shortcut) {
            const QKeySequence shortcut(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText);
            action->setShortcut(shortcut);
            action->setToolTip(hint + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
        } else {
            action->setToolTip(hint);
        }
        action->setEnabled(row.EnabledAtStart);
        // An error of a command is reported where it is connected: no exception reaches the event loop.
        connect(action, &QAction::triggered, this, Guarded(FDialogs, this, row.Handler));
        FCommands.emplace(row.Name, action);
    }
}

QAction* TfrmMain::Command(std::string_view name) const {
    const auto found = FCommands.find(name);
    if (found == FCommands.end()) qFatal("no command named %.*s", static_cast<int>(name.size()), name.data());
    return found->second;
}

QToolButton* TfrmMain::ToolButton(std::string_view name) const {
    return qobject_cast<QToolButton*>(tblTools->widgetForAction(Command(name)));
}

void TfrmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    std::map<TMenuPlace, QMenu*> menus;
    menus[TMenuPlace::File] = bar->addMenu(QStringLiteral("文件(&F)"));
    menus[TMenuPlace::Edit] = bar->addMenu(QStringLiteral("编辑(&E)"));
    // One item per skin file, added by BuildSkinMenu.
    mmiSkins = bar->addMenu(QStringLiteral("界面(&S)"));
    mmiSkins->setObjectName(QStringLiteral("mmiSkins"));
    menus[TMenuPlace::Tools] = bar->addMenu(QStringLiteral("工具(&T)"));
    QMenu* help = menus[TMenuPlace::Help] = bar->addMenu(QStringLiteral("帮助(&H)"));

    for (const TCommandRow& row : MainCommandTable()) {
        QMenu*& menu = menus[row.Menu];
        if (!menu) {
            // The demo submenu takes its place in the Help menu where its first item comes; that item's
            // separator goes above the submenu.
            if (row.SeparatorBefore) help->addSeparator();
            menu = mmiDemo = help->addMenu(QStringLiteral("演示例子(&P)"));
            mmiDemo->setObjectName(QStringLiteral("mmiDemo"));
        } else if (row.SeparatorBefore) {
            menu->addSeparator();
        }
        menu->addAction(Command(row.Name));
    }

    // Where this platform's windows have no system menu, its informational items live here.
    help->addSeparator();
    mmiProgramInfo = help->addMenu(QStringLiteral("程序信息(&I)"));
    mmiProgramInfo->setObjectName(QStringLiteral("mmiProgramInfo"));
}

void TfrmMain::BuildToolBar() {
    tblTools = addToolBar(QStringLiteral("工具栏"));
    tblTools->setObjectName(QStringLiteral("tblTools"));
    tblTools->setMovable(false);
    tblTools->setFloatable(false);
    tblTools->setIconSize(QSize(20, 20));
    tblTools->setMinimumHeight(29);
    tblTools->setToolButtonStyle(Qt::ToolButtonIconOnly);

    std::vector<const TCommandRow*> buttons;
    for (const TCommandRow& row : MainCommandTable())
        if (row.ToolGroup > 0) buttons.push_back(&row);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TCommandRow* a, const TCommandRow* b) { return a->ToolGroup < b->ToolGroup; });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0 && buttons[i]->ToolGroup != buttons[i - 1]->ToolGroup) tblTools->addSeparator();
        tblTools->addAction(Command(buttons[i]->Name));
        // A button is named after its command: tbnSave for mmiSave, tbnCalculate for mmiCalculate.
        const QString name = QString::fromLatin1(buttons[i]->Name).replace(0, 3, QStringLiteral("tbn"));
        ToolButton(buttons[i]->Name)->setObjectName(name);
    }
}

void TfrmMain::BuildControls() {
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    retText = new TDocumentEdit(client);
    retText->setObjectName(QStringLiteral("retText"));
    retText->setLineWrapMode(QPlainTextEdit::NoWrap);
    retText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    retText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont editorFont(QStringLiteral("MS Sans Serif"));
    editorFont.setPixelSize(19);
    editorFont.setBold(true);
    retText->setFont(editorFont);
    setTextColor(retText, QColor(0, 0, 128));
    FDocumentLook = std::make_unique<TDocumentLook>(*retText);
    clientLayout->addWidget(retText, 1);

    pnlBottom = new QWidget(client);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(61);
    auto* bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    clientLayout->addWidget(pnlBottom);

    auto* leftArea = new QWidget(pnlBottom);
    leftArea->setFixedWidth(140);
    auto* leftLayout = new QVBoxLayout(leftArea);
    leftLayout->setContentsMargins(8, 4, 4, 4);
    pnlCalcTypeLabel = new QLabel(QStringLiteral("[全文]"), leftArea);
    pnlCalcTypeLabel->setObjectName(QStringLiteral("pnlCalcTypeLabel"));
    setTextColor(pnlCalcTypeLabel, QColor(187, 0, 0), QPalette::Window);
    pnlRowColumnLabel = new QLabel(QStringLiteral("行:1  列:1"), leftArea);
    pnlRowColumnLabel->setObjectName(QStringLiteral("pnlRowColumnLabel"));
    setTextColor(pnlRowColumnLabel, Qt::black, QPalette::Window);
    leftLayout->addWidget(pnlCalcTypeLabel);
    leftLayout->addWidget(pnlRowColumnLabel);
    bottomLayout->addWidget(leftArea);

    auto* centreArea = new QWidget(pnlBottom);
    centreArea->setFixedWidth(242);
    auto* centreLayout = new QVBoxLayout(centreArea);
    centreLayout->setContentsMargins(4, 4, 4, 4);
    auto* decimalsRow = new QHBoxLayout;
    decimalsRow->addWidget(new QLabel(QStringLiteral("计算结果保留位数："), centreArea));
    setXsws = new QSpinBox(centreArea);
    setXsws->setObjectName(QStringLiteral("setXsws"));
    setXsws->setRange(0, 8);
    setXsws->setValue(3);
    setXsws->setFont(pixelFont(15));
    setTextColor(setXsws, Qt::blue);
    decimalsRow->addWidget(setXsws);
    decimalsRow->addWidget(new QLabel(QStringLiteral("位小数"), centreArea));
    decimalsRow->addStretch();
    auto* autoCopyRow = new QHBoxLayout;
    chkAutoCopy = new QCheckBox(centreArea);
    chkAutoCopy->setObjectName(QStringLiteral("chkAutoCopy"));
    chkAutoCopy->setChecked(true);
    pnlAutoCopyLabel = new TClickLabel(QStringLiteral("自动复制计算结果"), centreArea);
    pnlAutoCopyLabel->setObjectName(QStringLiteral("pnlAutoCopyLabel"));
    pnlAutoCopyLabel->setCursor(Qt::PointingHandCursor);
    autoCopyRow->addWidget(chkAutoCopy);
    autoCopyRow->addWidget(pnlAutoCopyLabel);
    autoCopyRow->addStretch();
    centreLayout->addLayout(decimalsRow);
    centreLayout->addLayout(autoCopyRow);
    bottomLayout->addWidget(centreArea);

    // The result box takes all the width the window gains, keeping 13 pixels to the panel's right end.
    auto* rightArea = new QWidget(pnlBottom);
    auto* rightLayout = new QHBoxLayout(rightArea);
    rightLayout->setContentsMargins(4, 4, 13, 4);
    auto* resultCaption = new QLabel(QStringLiteral("计算结果:"), rightArea);
    resultCaption->setFixedWidth(63);
    edtResult = new QLineEdit(QStringLiteral("0"), rightArea);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    edtResult->setFont(pixelFont(12, true));
    QPalette resultPalette = edtResult->palette();
    resultPalette.setColor(QPalette::Text, Qt::red);
    resultPalette.setColor(QPalette::Base, QColor(0xF3, 0xF3, 0xF3));
    edtResult->setPalette(resultPalette);
    rightLayout->addWidget(resultCaption);
    rightLayout->addWidget(edtResult, 1);
    bottomLayout->addWidget(rightArea, 1);

    setCentralWidget(client);

    stbStatus = statusBar();
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatusPanel = new QLabel(QStringLiteral("文件: 无"), stbStatus);
    stbStatusPanel->setObjectName(QStringLiteral("stbStatusPanel"));
    stbStatusPanel->setFixedWidth(300);
    stbStatus->addWidget(stbStatusPanel);
    stbLiveResult = new QLabel(QStringLiteral("实时结果:"), stbStatus);
    stbLiveResult->setObjectName(QStringLiteral("stbLiveResult"));
    stbLiveResult->setToolTip(QStringLiteral("按F5计算时将得到的结果（选中文字时为所选部分）"));
    stbStatus->addWidget(stbLiveResult, 1);
}

void TfrmMain::ReportError(const QString& text) { ::ReportError(FDialogs, this, QStringLiteral("Numlet"), text); }

QString TfrmMain::CurrentSkin() const { return FSkinMenu->CurrentSkin(); }

}  // namespace numlet
