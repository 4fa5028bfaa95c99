#pragma once
// Tells when the pointer moves anywhere on the screen, without grabbing it and without
// looking: on X11 the server sends the pointer devices' raw motion (XInput 2) to whoever
// asks for it on the root window, so nothing runs while the pointer stands still.
#include <QAbstractNativeEventFilter>
#include <functional>

class RuchWskaznika : public QAbstractNativeEventFilter {
public:
    explicit RuchWskaznika(std::function<void()> naRuch);
    ~RuchWskaznika() override;
    RuchWskaznika(const RuchWskaznika&) = delete;
    RuchWskaznika& operator=(const RuchWskaznika&) = delete;

    // Starts telling of moves; false where it cannot (off X11, no XInput 2, built without
    // xcb-xinput), and then nothing is told.
    bool Wlacz();
    void Wylacz();
    bool Wlaczony() const { return FRozszerzenie >= 0; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<void()> FNaRuch;
    int FRozszerzenie = -1;  // the XInput extension's number while on, else -1
};
