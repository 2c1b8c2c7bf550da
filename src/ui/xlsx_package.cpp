/*
 * Reads and writes the zip package of a workbook through libzip. TCteniBalicku opens an archive
 * read-only, collects the entry names once when it is built and reads a whole entry into memory on
 * request. TZapisBalicku opens its target with truncation, adds entries from buffers or files as
 * libzip sources, and writes them all only when Zavrit calls zip_close; if Zavrit is never
 * reached, the destructor discards the archive. Each failure becomes a TChybaSesitu whose message
 * names the file and carries libzip's error text.
 */
#include "ui/xlsx_package.h"

#include <QFile>
#include <zip.h>

namespace arvelo::ui::xlsx {

namespace {
// Text of a libzip error, decoded with the local 8-bit codec.
QString chybaZipu(zip_error_t* e) {
    return QString::fromLocal8Bit(zip_error_strerror(e));
}
} // namespace

// The archive is opened read-only, so it is discarded rather than closed and nothing is written
// back.
void TZavritZip::operator()(zip* z) const {
    zip_discard(z);
}

TCteniBalicku::TCteniBalicku(const QString& cesta) : m_cesta(cesta) {
    int kod = 0;
    // zip_open reports a failure only as the code in kod, so a zip_error_t is built from that code
    // to get the message.
    zip* z = zip_open(QFile::encodeName(cesta).constData(), ZIP_RDONLY, &kod);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kod);
        const QString text = chybaZipu(&e);
        zip_error_fini(&e);
        throw TChybaSesitu(
            QStringLiteral("Soubor %1 nelze otevřít jako sešit (%2).").arg(cesta, text));
    }
    m_zip.reset(z);
    // Entries whose name cannot be read are skipped, so a position in m_nazvy need not match the
    // archive index. ZIP_FL_ENC_GUESS lets libzip decode names that lack the UTF-8 flag.
    const zip_int64_t pocet = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < pocet; ++i) {
        if (const char* nazev = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS)) {
            m_nazvy << QString::fromUtf8(nazev);
        }
    }
}

bool TCteniBalicku::Obsahuje(const QString& nazev) const {
    return m_nazvy.contains(nazev);
}

QByteArray TCteniBalicku::Cist(const QString& nazev) const {
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray jmeno = nazev.toUtf8();
    // The size is needed to allocate the buffer, so a stat without a valid size fails just like a
    // missing entry.
    if (zip_stat(m_zip.get(), jmeno.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        throw TChybaSesitu(QStringLiteral("Sešit %1 nemá část %2.").arg(m_cesta, nazev));
    }
    // The cap is 512 × 1024 × 1024 = 536870912 bytes and is checked before any allocation.
    if (st.size > zip_uint64_t(512) * 1024 * 1024) {
        throw TChybaSesitu(
            QStringLiteral("Část %1 sešitu %2 je příliš velká.").arg(nazev, m_cesta));
    }
    // zip_fclose runs on every path out of this function, including the throw below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> soubor(
        zip_fopen(m_zip.get(), jmeno.constData(), 0), &zip_fclose);
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    // A short read counts as a failure, the same as a failed open.
    if (!soubor || zip_fread(soubor.get(), data.data(), st.size) != zip_int64_t(st.size)) {
        throw TChybaSesitu(
            QStringLiteral("Část %1 sešitu %2 nelze přečíst (%3).")
                .arg(nazev, m_cesta, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    }
    return data;
}

TZapisBalicku::TZapisBalicku(const QString& cesta) : m_cesta(cesta) {
    int kod = 0;
    m_zip = zip_open(QFile::encodeName(cesta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!m_zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, kod);
        const QString text = chybaZipu(&e);
        zip_error_fini(&e);
        throw TChybaSesitu(QStringLiteral("Soubor %1 nelze vytvořit (%2).").arg(cesta, text));
    }
}

TZapisBalicku::~TZapisBalicku() {
    if (m_zip) {
        zip_discard(m_zip);
    }
}

// libzip takes ownership of the source only when the add succeeds, so it is freed here when the
// add fails. ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry.
int TZapisBalicku::pridatZdroj(const QString& nazev, zip_source_t* zdroj) {
    if (!zdroj) {
        throw TChybaSesitu(QStringLiteral("Část %1 nelze připravit (%2).")
                               .arg(nazev, QString::fromLocal8Bit(zip_strerror(m_zip))));
    }
    const zip_int64_t index =
        zip_file_add(m_zip, nazev.toUtf8().constData(), zdroj, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(zdroj);
        throw TChybaSesitu(QStringLiteral("Část %1 nelze přidat (%2).")
                               .arg(nazev, QString::fromLocal8Bit(zip_strerror(m_zip))));
    }
    return int(index);
}

// Each buffer is held behind its own pointer, so its address does not move when m_data grows. The
// source is made with freep 0, so libzip neither copies nor frees the buffer and reads it only at
// zip_close.
void TZapisBalicku::Pridat(const QString& nazev, QByteArray obsah) {
    m_data.push_back(std::make_unique<QByteArray>(std::move(obsah)));
    const QByteArray& d = *m_data.back();
    pridatZdroj(nazev, zip_source_buffer(m_zip, d.constData(), zip_uint64_t(d.size()), 0));
}

void TZapisBalicku::PridatSoubor(const QString& nazev, const QString& soubor) {
    const int index =
        pridatZdroj(nazev, zip_source_file(m_zip, QFile::encodeName(soubor).constData(), 0, -1));
    // The sheet of a large export is most of the work: the fastest deflate
    // level is a fraction of the time for a few per cent more bytes.
    zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

// After a successful close libzip has freed the handle, so m_zip is cleared to keep the destructor
// from discarding it. After a failure m_zip is kept, and the destructor discards it.
void TZapisBalicku::Zavrit() {
    if (zip_close(m_zip) != 0) {
        const QString text = QString::fromLocal8Bit(zip_strerror(m_zip));
        throw TChybaSesitu(QStringLiteral("Sešit %1 nelze zapsat (%2).").arg(m_cesta, text));
    }
    m_zip = nullptr;
}

} // namespace arvelo::ui::xlsx
