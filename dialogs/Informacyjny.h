#pragma once
// TInfo: the About box. The program's name, version and rights notice, and two links to
// the makers (controls/RUrllabel).
#include <QDialog>
#include <QPointer>

class TRUrllabel;

namespace Ui {
class TInfo;
}

class TInfo : public QDialog {
    Q_OBJECT

public:
    explicit TInfo(QWidget* parent = nullptr);
    ~TInfo() override;

    void OKClick();

    TRUrllabel* Mail() const;
    TRUrllabel* RUrllabel1() const;

private:
    Ui::TInfo* ui;
};

// The program's About box, once the menu has asked for it; empty once it is gone.
extern QPointer<TInfo> Info;
