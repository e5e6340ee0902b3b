// TfrmStartup: a borderless 400 by 300 picture, centred; clicking it closes it once closing is allowed.
#include "full/U_Startup.h"

#include "common/gui/ClickLabel.h"
#include "common/gui/WindowPlacement.h"
#include "full/Artwork.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

TfrmStartup::TfrmStartup(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmStartup"));
    setFixedSize(400, 300);
    imgStartup = new TClickLabel(this);
    imgStartup->setObjectName(QStringLiteral("imgStartup"));
    imgStartup->setGeometry(rect());
    imgStartup->setScaledContents(true);
    imgStartup->setPixmap(SplashPicture(400, 300));
    edtAllowClose = new QLineEdit(QStringLiteral("0"), this);
    edtAllowClose->setObjectName(QStringLiteral("edtAllowClose"));
    edtAllowClose->setReadOnly(true);
    edtAllowClose->hide();
    connect(imgStartup, &TClickLabel::clicked, this, &TfrmStartup::imgStartupClick);

    CentreOnFirstShow(*this);
}

void TfrmStartup::AllowClosingByClick() { edtAllowClose->setText(QStringLiteral("1")); }

void TfrmStartup::imgStartupClick() {
    if (edtAllowClose->text() == QLatin1String("1")) close();
}

void TfrmStartup::ShowWhileStarting(const std::function<void()>& createWindows, int milliseconds) {
    show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (createWindows) createWindows();
    // A click on the splash during start-up does nothing, so user input waits until the main window runs.
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    hide();
}
