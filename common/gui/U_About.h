// TfrmAbout: the About window both programs show (program name, version, author, web site).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TShell;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(TShell& shell, QWidget* parent = nullptr);

public slots:
    void btnCloseClick();
    void lblWebSiteClick();

private:
    // Controls, named as in the design.
    QLabel* lblSoftware;
    QLabel* lblVersion;
    QLabel* lblAuthor;
    QLabel* lblWebSite;
    QPushButton* btnClose;

    void FormCreate();
    TShell& FShell;
};
