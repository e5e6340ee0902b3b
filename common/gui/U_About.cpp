// TfrmAbout: fixed-size About window with the program's icon, texts and the web-site link.
#include "common/gui/U_About.h"

#include "common/gui/ClickLabel.h"
#include "common/gui/ProgramInfo.h"
#include "common/gui/Shell.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Navy, 12 pixels high, as every text of the window.
QLabel* makeText(const QString& text, QWidget* parent) {
    // The label is owned by parent. It starts from the label's own font and changes only the pixel
    // size, with the colour set through a style sheet.
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    return label;
}

}  // namespace

// The constructor builds and lays out every control, then calls FormCreate, which sets the final
// texts.
TfrmAbout::TfrmAbout(TShell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      FShell(shell) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于"));
    // The fixed size works together with MSWindowsFixedSizeDialogHint, so the window cannot be
    // resized.
    setFixedSize(250, 186);

    // Without a parent, the application's window icon is used, scaled to 32 by 32.
    auto* icon = new QLabel(this);
    // The icon of the program's main window, which each edition sets to its own.
    icon->setPixmap((parent ? parent->windowIcon() : QApplication::windowIcon()).pixmap(32, 32));
    icon->setFixedSize(32, 32);

    lblSoftware = makeText(QStringLiteral("软件: Numlet"), this);
    lblSoftware->setObjectName(QStringLiteral("lblSoftware"));
    lblVersion = makeText(QStringLiteral("版本: v"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblAuthor = makeText(QStringLiteral("作者: ") + AuthorName(), this);
    lblAuthor->setObjectName(QStringLiteral("lblAuthor"));

    auto* webCaption = makeText(QStringLiteral("网站: "), this);
    // webLink keeps the TClickLabel type so that its clicked signal can be connected, while
    // lblWebSite holds the same object as a QLabel.
    auto* webLink = new TClickLabel(WebSiteAddress(), this);
    lblWebSite = webLink;
    lblWebSite->setObjectName(QStringLiteral("lblWebSite"));
    // The link has the same 12-pixel font as the other texts but is blue instead of navy.
    QFont linkFont = lblWebSite->font();
    linkFont.setPixelSize(12);
    lblWebSite->setFont(linkFont);
    lblWebSite->setStyleSheet(QStringLiteral("color: blue;"));
    lblWebSite->setCursor(Qt::PointingHandCursor);
    lblWebSite->setToolTip(QStringLiteral("访问网站"));
    connect(webLink, &TClickLabel::clicked, this, &TfrmAbout::lblWebSiteClick);

    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &TfrmAbout::btnCloseClick);

    auto* webLine = new QHBoxLayout;
    // With zero spacing and a trailing stretch, the caption and the address read as one text
    // aligned to the left.
    webLine->setSpacing(0);
    webLine->addWidget(webCaption);
    webLine->addWidget(lblWebSite);
    webLine->addStretch();

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblSoftware);
    texts->addWidget(lblVersion);
    texts->addSpacing(12);
    texts->addWidget(lblAuthor);
    texts->addLayout(webLine);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addLayout(texts, 0, 1);
    // Row 1 is empty and stretches, which pushes the close button to the bottom, centred across
    // both columns.
    grid->setRowStretch(1, 1);
    grid->addWidget(btnClose, 2, 0, 1, 2, Qt::AlignHCenter);

    // This runs last, once the labels exist, and replaces the "版本: v" placeholder with the version
    // and build.
    FormCreate();
}

void TfrmAbout::FormCreate() {
    lblSoftware->setText(QStringLiteral("软件: Numlet"));
    lblVersion->setText(QStringLiteral("版本: %1 ( Build %2 )")
                            .arg(QString::fromLatin1(ProgramVersionText), QString::fromLatin1(ProgramBuildText)));
}

void TfrmAbout::btnCloseClick() { close(); }

// FShell is a reference, so the shell passed in must outlive the dialog.
void TfrmAbout::lblWebSiteClick() { FShell.openUrl(QUrl(WebSiteAddress())); }
