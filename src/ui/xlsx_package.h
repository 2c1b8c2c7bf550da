#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

struct zip;
struct zip_source;

namespace arvelo::ui::xlsx {

// A failure of the workbook writer, with the message the user sees.
class TChybaSesitu : public std::runtime_error {
public:
    explicit TChybaSesitu(const QString& zprava)
        : std::runtime_error(zprava.toStdString()), m_zprava(zprava) {}
    const QString& zprava() const { return m_zprava; }

private:
    QString m_zprava;
};

struct TZavritZip {
    void operator()(zip* z) const;
};
using TZipUkazatel = std::unique_ptr<zip, TZavritZip>;

// A package (zip archive) opened for reading.
class TCteniBalicku {
public:
    explicit TCteniBalicku(const QString& cesta); // throws TChybaSesitu
    QStringList Nazvy() const { return m_nazvy; } // entries in archive order
    bool Obsahuje(const QString& nazev) const;
    QByteArray Cist(const QString& nazev) const; // throws when missing

private:
    QString m_cesta;
    TZipUkazatel m_zip;
    QStringList m_nazvy;
};

// A package written to a path: entries added from memory or from files, all
// written by Zavrit(). Until then nothing is on the disk; a package that is
// never closed leaves nothing behind.
class TZapisBalicku {
public:
    explicit TZapisBalicku(const QString& cesta); // throws TChybaSesitu
    ~TZapisBalicku();
    TZapisBalicku(const TZapisBalicku&) = delete;
    TZapisBalicku& operator=(const TZapisBalicku&) = delete;

    void Pridat(const QString& nazev, QByteArray obsah);
    // The file must stay until Zavrit(); large parts are compressed fast.
    void PridatSoubor(const QString& nazev, const QString& soubor);
    void Zavrit(); // throws TChybaSesitu

private:
    int pridatZdroj(const QString& nazev, zip_source* zdroj);

    QString m_cesta;
    zip* m_zip = nullptr;
    std::vector<std::unique_ptr<QByteArray>> m_data; // alive until the archive is written
};

} // namespace arvelo::ui::xlsx
