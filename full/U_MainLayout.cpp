// TfrmMain: creation of the window, its controls and its command table (menus and tool bar).
#include "U_Main.h"

#include "Artwork.h"
#include "ClickLabel.h"
#include "DemoDocuments.h"
#include "Dialogs.h"
#include "DocumentEdit.h"
#include "ErrorReport.h"
#include "KelParser10.h"
#include "SystemMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

}  // namespace

TfrmMain::TfrmMain(const TMainEnvironment& environment, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(environment.Dialogs),
      shell_(environment.Shell),
      settingsPath_(environment.SettingsPath),
      programFolder_(environment.ProgramFolder),
      arguments_(environment.Arguments),
      parser_(std::make_unique<TKelParser>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Numlet"));
    resize(770, 588);
    setMinimumSize(640, 320);
    BuildCommands();
    BuildMenus();
    BuildToolBar();
    BuildControls();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate()
{
    SkipNextChange = true;
    DocumentFile.clear();
    CalcScope = 0;
    setWindowTitle(QStringLiteral("Numlet v6.9"));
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
    // The editor raises no change notification of its own while the window is set up; the flag only
    // absorbed those of a command-line document, which leaves the document unmodified anyway. From now on
    // every change counts, the user's first edit included.
    SkipNextChange = false;
}

void TfrmMain::BuildCommands()
{
    auto command = [this](const char* name, const QString& caption, const QString& hint, const QIcon& icon) {
        auto* action = new QAction(icon, caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
        action->setIconVisibleInMenu(true);
        return action;
    };
    const QColor fileTile(45, 100, 170), calcTile(200, 90, 30), editTile(60, 140, 80), helpTile(110, 80, 160);

    mmiNew = command("mmiNew", QStringLiteral("新建(&N)"), QStringLiteral("新建"),
                     CommandIcon(QStringLiteral("document-new"), QStringLiteral("新"), fileTile));
    mmiOpen = command("mmiOpen", QStringLiteral("打开(&O)"), QStringLiteral("打开"),
                      CommandIcon(QStringLiteral("document-open"), QStringLiteral("开"), fileTile));
    mmiSave = command("mmiSave", QStringLiteral("保存(&S)"), QStringLiteral("保存"),
                      CommandIcon(QStringLiteral("document-save"), QStringLiteral("存"), fileTile));
    mmiSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mmiSave->setEnabled(false);
    mmiSaveas = command("mmiSaveas", QStringLiteral("另存为(&E)"), QStringLiteral("另存为"),
                        CommandIcon(QStringLiteral("document-save-as"), QStringLiteral("另"), fileTile));
    mmiCalculate = command("mmiCalculate", QStringLiteral("计算"), QStringLiteral("计算"),
                           CommandIcon(QStringLiteral("accessories-calculator"), QStringLiteral("="), calcTile));
    mmiCalculate->setShortcut(QKeySequence(Qt::Key_F5));
    mmiCalculateB = command("mmiCalculateB", QStringLiteral("计算"), {}, {});
    mmiCalculateB->setShortcut(QKeySequence(Qt::Key_F9));
    mmiPrint = command("mmiPrint", QStringLiteral("打印(&P)"), QStringLiteral("打印"),
                       CommandIcon(QStringLiteral("document-print"), QStringLiteral("印"), fileTile));
    mmiPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mmiExit = command("mmiExit", QStringLiteral("退出(&Q)"), QStringLiteral("退出"),
                      CommandIcon(QStringLiteral("application-exit"), QStringLiteral("退"), QColor(170, 40, 40)));

    mmiCopy = command("mmiCopy", QStringLiteral("复制(&C)"), QStringLiteral("复制"),
                      CommandIcon(QStringLiteral("edit-copy"), QStringLiteral("复"), editTile));
    mmiPaste = command("mmiPaste", QStringLiteral("粘贴(&V)"), QStringLiteral("粘贴"),
                       CommandIcon(QStringLiteral("edit-paste"), QStringLiteral("粘"), editTile));
    mmiFont = command("mmiFont", QStringLiteral("字体(&T)"), {}, {});
    mmiBgColor = command("mmiBgColor", QStringLiteral("背景色(&B)"), {}, {});
    mmiFind = command("mmiFind", QStringLiteral("查找(&F)"), QStringLiteral("查找"),
                      CommandIcon(QStringLiteral("edit-find"), QStringLiteral("查"), editTile));
    mmiReplace = command("mmiReplace", QStringLiteral("替换(&R)"), QStringLiteral("替换"),
                         CommandIcon(QStringLiteral("edit-find-replace"), QStringLiteral("替"), editTile));
    mmiSelectAll = command("mmiSelectAll", QStringLiteral("全选(&A)"), {}, {});
    mmiClear = command("mmiClear", QStringLiteral("清空(&D)"), QStringLiteral("清空"),
                       CommandIcon(QStringLiteral("edit-clear"), QStringLiteral("清"), editTile));

    mmiToolDigitallyConvert = command("mmiToolDigitallyConvert", QStringLiteral("进制转换(&D)"), {}, {});
    mmiToolMeasurementConvert = command("mmiToolMeasurementConvert", QStringLiteral("度量转换(&M)"), {}, {});
    mmiToolLoanCalc = command("mmiToolLoanCalc", QStringLiteral("房贷计算器(&F)"), {}, {});
    mmiToolLongIntCalc = command("mmiToolLongIntCalc", QStringLiteral("超长整数四则运算(&L)"), {}, {});
    mmiToolPermutation = command("mmiToolPermutation", QStringLiteral("排列公式(&P)"), {}, {});
    mmiToolCombination = command("mmiToolCombination", QStringLiteral("组合公式(&C)"), {}, {});

    mmiHelpDocument = command("mmiHelpDocument", QStringLiteral("帮助文档(&D)"), QStringLiteral("帮助文档"),
                              CommandIcon(QStringLiteral("help-contents"), QStringLiteral("?"), helpTile));
    const auto& demos = DemoDocuments();
    mmiDemo1 = command("mmiDemo1", QString::fromUtf8(demos[0].MenuCaption.data(), demos[0].MenuCaption.size()), {}, {});
    mmiDemo2 = command("mmiDemo2", QString::fromUtf8(demos[1].MenuCaption.data(), demos[1].MenuCaption.size()), {}, {});
    mmiDemo3 = command("mmiDemo3", QString::fromUtf8(demos[2].MenuCaption.data(), demos[2].MenuCaption.size()), {}, {});
    mmiWebsite = command("mmiWebsite", QStringLiteral("访问 Numlet 网站(&W)"), QStringLiteral("访问 Numlet 网站"),
                         CommandIcon(QStringLiteral("internet-web-browser"), QStringLiteral("网"), helpTile));
    mmiStartup = command("mmiStartup", QStringLiteral("启动界面(&S)"), {}, {});
    mmiAbout = command("mmiAbout", QStringLiteral("关于(&M)"), QStringLiteral("关于"),
                       CommandIcon(QStringLiteral("help-about"), QStringLiteral("i"), helpTile));

    // Printing, the editing commands, the tools and the skins come with their own windows.
    for (QAction* later : {mmiPrint, mmiCopy, mmiPaste, mmiFont, mmiBgColor, mmiFind, mmiReplace, mmiSelectAll,
                           mmiClear, mmiToolDigitallyConvert, mmiToolMeasurementConvert, mmiToolLoanCalc,
                           mmiToolLongIntCalc, mmiToolPermutation, mmiToolCombination})
        later->setEnabled(false);

    connect(mmiNew, &QAction::triggered, this, &TfrmMain::mmiNewClick);
    connect(mmiOpen, &QAction::triggered, this, &TfrmMain::mmiOpenClick);
    connect(mmiSave, &QAction::triggered, this, &TfrmMain::mmiSaveClick);
    connect(mmiSaveas, &QAction::triggered, this, &TfrmMain::mmiSaveasClick);
    connect(mmiCalculate, &QAction::triggered, this, &TfrmMain::mmiCalculateClick);
    connect(mmiCalculateB, &QAction::triggered, this, &TfrmMain::mmiCalculateBClick);
    connect(mmiExit, &QAction::triggered, this, &TfrmMain::mmiExitClick);
    connect(mmiHelpDocument, &QAction::triggered, this, &TfrmMain::mmiHelpDocumentClick);
    connect(mmiDemo1, &QAction::triggered, this, &TfrmMain::mmiDemo1Click);
    connect(mmiDemo2, &QAction::triggered, this, &TfrmMain::mmiDemo2Click);
    connect(mmiDemo3, &QAction::triggered, this, &TfrmMain::mmiDemo3Click);
    connect(mmiWebsite, &QAction::triggered, this, &TfrmMain::mmiWebsiteClick);
    connect(mmiStartup, &QAction::triggered, this, &TfrmMain::mmiStartupClick);
    connect(mmiAbout, &QAction::triggered, this, &TfrmMain::mmiAboutClick);
}

void TfrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    mmiFile = bar->addMenu(QStringLiteral("文件(&F)"));
    mmiFile->addActions({mmiNew, mmiOpen, mmiSave, mmiSaveas});
    mmiFile->addSeparator();
    mmiFile->addActions({mmiCalculate, mmiCalculateB});
    mmiFile->addSeparator();
    mmiFile->addAction(mmiPrint);
    mmiFile->addSeparator();
    mmiFile->addAction(mmiExit);

    mmiEdit = bar->addMenu(QStringLiteral("编辑(&E)"));
    mmiEdit->addActions({mmiCopy, mmiPaste});
    mmiEdit->addSeparator();
    mmiEdit->addActions({mmiFont, mmiBgColor});
    mmiEdit->addSeparator();
    mmiEdit->addActions({mmiFind, mmiReplace});
    mmiEdit->addSeparator();
    mmiEdit->addAction(mmiSelectAll);
    mmiEdit->addSeparator();
    mmiEdit->addAction(mmiClear);

    // One item per skin file once skins are supported; until then the menu stands empty and disabled.
    mmiSkins = bar->addMenu(QStringLiteral("界面(&S)"));
    mmiSkins->setEnabled(false);

    mmiTools = bar->addMenu(QStringLiteral("工具(&T)"));
    mmiTools->addActions({mmiToolDigitallyConvert, mmiToolMeasurementConvert, mmiToolLoanCalc, mmiToolLongIntCalc,
                          mmiToolPermutation, mmiToolCombination});

    mmiHelp = bar->addMenu(QStringLiteral("帮助(&H)"));
    mmiHelp->addAction(mmiHelpDocument);
    mmiHelp->addSeparator();
    mmiDemo = mmiHelp->addMenu(QStringLiteral("演示例子(&P)"));
    mmiDemo->addActions({mmiDemo1, mmiDemo2, mmiDemo3});
    mmiHelp->addSeparator();
    mmiHelp->addAction(mmiWebsite);
    mmiHelp->addSeparator();
    mmiHelp->addAction(mmiStartup);
    mmiHelp->addSeparator();
    mmiHelp->addAction(mmiAbout);
    // Where this platform's windows have no system menu, its informational items live here.
    mmiHelp->addSeparator();
    mmiProgramInfo = mmiHelp->addMenu(QStringLiteral("程序信息(&I)"));
}

void TfrmMain::BuildToolBar()
{
    tblTools = addToolBar(QStringLiteral("工具栏"));
    tblTools->setObjectName(QStringLiteral("tblTools"));
    tblTools->setMovable(false);
    tblTools->setFloatable(false);
    tblTools->setIconSize(QSize(20, 20));
    tblTools->setMinimumHeight(29);
    tblTools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tblTools->addActions({mmiNew, mmiOpen, mmiSave});
    tblTools->addSeparator();
    tblTools->addAction(mmiSaveas);
    tblTools->addSeparator();
    tblTools->addAction(mmiPrint);
    tblTools->addSeparator();
    tblTools->addAction(mmiCalculate);
    tblTools->addSeparator();
    tblTools->addActions({mmiCopy, mmiPaste});
    tblTools->addSeparator();
    tblTools->addActions({mmiFind, mmiReplace});
    tblTools->addSeparator();
    tblTools->addAction(mmiClear);
    tblTools->addSeparator();
    tblTools->addAction(mmiHelpDocument);
    tblTools->addSeparator();
    tblTools->addAction(mmiWebsite);
    tblTools->addSeparator();
    tblTools->addAction(mmiAbout);
    tblTools->addSeparator();
    tblTools->addAction(mmiExit);
    tbnSave = qobject_cast<QToolButton*>(tblTools->widgetForAction(mmiSave));
    tbnSave->setObjectName(QStringLiteral("tbnSave"));
    tbnCalculate = qobject_cast<QToolButton*>(tblTools->widgetForAction(mmiCalculate));
    tbnCalculate->setObjectName(QStringLiteral("tbnCalculate"));
}

void TfrmMain::BuildControls()
{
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
    clientLayout->addWidget(retText, 1);

    retSelect = new QPlainTextEdit(client);
    retSelect->setObjectName(QStringLiteral("retSelect"));
    retSelect->setLineWrapMode(QPlainTextEdit::NoWrap);
    retSelect->hide();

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
    setTextColor(pnlCalcTypeLabel, QColor(187, 0, 0));
    pnlRowColumnLabel = new QLabel(QStringLiteral("行:1  列:1"), leftArea);
    pnlRowColumnLabel->setObjectName(QStringLiteral("pnlRowColumnLabel"));
    setTextColor(pnlRowColumnLabel, Qt::black);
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
    stbStatusPanel->setFixedWidth(300);
    stbStatus->addWidget(stbStatusPanel);

    connect(retText, &QPlainTextEdit::textChanged, this, &TfrmMain::retTextChange);
    connect(retText, &TDocumentEdit::keyPressed, this, &TfrmMain::retTextKeyPress);
    connect(retText, &TDocumentEdit::keyReleased, this, &TfrmMain::retTextKeyUp);
    connect(retText, &TDocumentEdit::mouseReleased, this, &TfrmMain::retTextMouseUp);
    connect(retText, &TDocumentEdit::filesDropped, this, &TfrmMain::FilesDropped);
    connect(pnlAutoCopyLabel, &TClickLabel::clicked, this, &TfrmMain::pnlAutoCopyLabelClick);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Centred when first shown, whatever position the settings hold.
    if (centred_ || isMaximized())
        return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmMain::ReportError(const QString& text)
{
    ::ReportError(dialogs_, this, QStringLiteral("Numlet"), text);
}
