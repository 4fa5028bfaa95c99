#pragma once
// TRUrllabel: a label that opens a link with the desktop's handler when clicked and
// changes colour while the mouse is over it.
#include <QLabel>
#include <QString>

#include "platform/TColor.h"

class TRUrllabel : public QLabel {
    Q_OBJECT
    // In the order the layouts list them; OnMouseEnter and OnMouseLeave are the signals below.
    Q_PROPERTY(bool DetectMouse READ DetectMouse WRITE setDetectMouse)
    Q_PROPERTY(TUrlType UrlType READ UrlType WRITE setUrlType)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QString CustomUrlType READ CustomUrlType WRITE setCustomUrlType)
    Q_PROPERTY(int ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(QString MailSubject READ MailSubject WRITE setMailSubject)

public:
    enum TUrlType { Http, Mail, Ftp, Custom };
    Q_ENUM(TUrlType)

    explicit TRUrllabel(QWidget* parent = nullptr);

    bool DetectMouse() const { return FDetectMouse; }
    void setDetectMouse(bool value) { FDetectMouse = value; }
    TUrlType UrlType() const { return FUrlType; }
    void setUrlType(TUrlType value) { FUrlType = value; }
    QString URL() const { return FURL; }
    void setURL(const QString& value);
    QString CustomUrlType() const { return FCustomUrlType; }
    void setCustomUrlType(const QString& value) { FCustomUrlType = value; }
    TColor ActiveColor() const { return FActiveColor; }
    void setActiveColor(TColor value) { FActiveColor = value; }
    QString MailSubject() const { return FMailSubject; }
    // Only a mail link has a subject: elsewhere the value is refused with a message.
    void setMailSubject(const QString& value);

    // The text colour (the old label's Font.Color).
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor value);

    // The address the click opens, formed from UrlType.
    QString Cel() const;
    // The click: opens Cel(); when nothing opens it, the program says so.
    void Click();

signals:
    void OnMouseEnter(TRUrllabel* sender);
    void OnMouseLeave(TRUrllabel* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FDetectMouse = true;
    TUrlType FUrlType = Http;
    QString FURL;
    QString FCustomUrlType;
    TColor FActiveColor = clRed;
    QString FMailSubject;
    TColor FFontColor = clBlue;
    bool FWcisniety = false;  // the left button went down on the label
};
