#pragma once
// TPanelKoloru: a colour panel of the settings dialog. Raised outer bevel, lowered inner
// bevel, its own colour as the value and a centred caption in the window-text colour; a
// left click on it (press and release over it, as with a button) is its Klik.
#include <QLabel>

#include "platform/TColor.h"

class TPanelKoloru : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int kolor READ kolor WRITE setKolor)

public:
    explicit TPanelKoloru(QWidget* parent = nullptr);
    TColor kolor() const { return FKolor; }
    void setKolor(int color);

signals:
    void Klik();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor FKolor = clBlack;
    bool FWcisniety = false;
};
