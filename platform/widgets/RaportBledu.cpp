#include "platform/widgets/RaportBledu.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QString& Tytul() {
    static QString title;
    return title;
}
ObslugaKomunikatu& Obsluga() {
    static ObslugaKomunikatu handler;
    return handler;
}

void Pokaz(const QString& text, QMessageBox::Icon icon) {
    if (Obsluga()) {
        Obsluga()(Tytul(), text);
        return;
    }
    QMessageBox box(icon, Tytul(), text, QMessageBox::Ok);
    box.exec();
}
}  // namespace

void UstawTytulAplikacji(const QString& title) { Tytul() = title; }
QString TytulAplikacji() { return Tytul(); }

QString TekstKomunikatu(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void ZglosBlad(const QString& message) { Pokaz(TekstKomunikatu(message), QMessageBox::Critical); }

void ZglosWyjatek(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        ZglosBlad(e.Message());
    } catch (const std::exception& e) {
        ZglosBlad(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ZglosBlad(QStringLiteral("Unknown error"));
    }
}

void PokazKomunikat(const QString& text) { Pokaz(text, QMessageBox::NoIcon); }

void UstawObslugeKomunikatow(ObslugaKomunikatu handler) { Obsluga() = std::move(handler); }
