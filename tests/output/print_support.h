#pragma once

#include "report/preview/tiskarny.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <QWidget>

namespace arvelo::test {

// Printer queues of a test: each prints into a PDF file named after it in a folder.
class TTestTiskarny final : public report::TTiskarny {
public:
    QStringList nazvy;
    QString slozka;
    QPageSize papir = QPageSize(QPageSize::A4);

    QList<report::TInfoTiskarny> Seznam() const override {
        QList<report::TInfoTiskarny> s;
        for (const QString& n : nazvy)
            s.append({n, QStringLiteral("Test PDF"), slozka});
        return s;
    }
    int Vychozi() const override { return nazvy.isEmpty() ? -1 : 0; }
    std::unique_ptr<QPrinter> Tiskarna(int index) const override {
        if (index < 0 || index >= nazvy.size())
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(papir);
        p->setOutputFileName(QDir(slozka).filePath(nazvy[index] + QStringLiteral(".pdf")));
        return p;
    }
    QString Soubor(int index) const {
        return QDir(slozka).filePath(nazvy[index] + QStringLiteral(".pdf"));
    }
};

// Saves a window's picture for a person to look at when ARVELO_SNIMKY names a folder.
inline void UlozSnimek(QWidget& w, const QString& nazev) {
    const QString slozka = qEnvironmentVariable("ARVELO_SNIMKY");
    if (slozka.isEmpty())
        return;
    QDir().mkpath(slozka);
    w.grab().save(QDir(slozka).filePath(nazev + QStringLiteral(".png")));
}

} // namespace arvelo::test
