/*
 * Writes and reads the workbook's XML parts through pugixml. Text is escaped into UTF-8 bytes,
 * integers, doubles and fixed ten-thousandths amounts are formatted for cells, and nodes are
 * serialized through a writer that appends to a QByteArray. Parsing turns a malformed part into
 * TChybaSesitu that names the part. The lookup helpers ignore namespace prefixes, so elements
 * match by their local name alone.
 */
#include "ui/xlsx_xml.h"

#include "ui/xlsx_package.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace arvelo::ui::xlsx {

namespace {
bool jeHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Adapter that pugi calls while printing: each chunk is appended to the referenced buffer, which
// must outlive the writer.
class TZapisovac final : public pugi::xml_writer {
public:
    explicit TZapisovac(QByteArray& out) : m_out(out) {}
    void write(const void* data, size_t size) override {
        m_out.append(static_cast<const char*>(data), qsizetype(size));
    }

private:
    QByteArray& m_out;
};
} // namespace

void PridatText(QByteArray& out, QStringView text) {
    const QByteArray u = text.toUtf8();
    const char* p = u.constData();
    const qsizetype n = u.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // An underscore is escaped only when the bytes after it read as "x", four hex digits and
        // "_". For example, "_x0041_" becomes "_x005F_x0041_", and any other underscore stays
        // plain.
        case '_':
            // A literal "_x0041_" would otherwise be read back as "A".
            if (i + 6 < n && p[i + 1] == 'x' && jeHex(p[i + 2]) && jeHex(p[i + 3]) &&
                jeHex(p[i + 4]) && jeHex(p[i + 5]) && p[i + 6] == '_') {
                out += "_x005F_";
            } else {
                out += '_';
            }
            break;
        default:
            // Bytes below 0x20 other than tab, newline and carriage return become escapes, so byte
            // 0x01 becomes "_x0001_". Bytes of multi-byte UTF-8 sequences are 0x80 or above when
            // read as unsigned, so they pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                char buf[8];
                std::snprintf(buf, sizeof buf, "_x%04X_", unsigned(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
}

QByteArray EscapovatText(QStringView text) {
    QByteArray out;
    PridatText(out, text);
    return out;
}

void PridatCislo(QByteArray& out, std::int64_t cislo) {
    // 24 bytes hold the longest int64 in decimal (20 characters with the sign), so to_chars always
    // fits.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, cislo);
    out.append(buf, r.ptr - buf);
}

void PridatCislo(QByteArray& out, double cislo) {
    // NaN and infinities are written as 0.
    if (!std::isfinite(cislo)) {
        out += '0';
        return;
    }
    char buf[32];
    // Without a format argument, to_chars gives the shortest text that reads back as the same
    // double.
    const auto r = std::to_chars(buf, buf + sizeof buf, cislo);
    out.append(buf, r.ptr - buf);
}

void PridatDesetiny(QByteArray& out, std::int64_t hodnota) {
    const bool zaporne = hodnota < 0;
    // The magnitude is negated in unsigned arithmetic, so even INT64_MIN, which has no positive
    // int64 form, gets its correct value.
    const std::uint64_t a =
        zaporne ? std::uint64_t(0) - std::uint64_t(hodnota) : std::uint64_t(hodnota);
    std::uint64_t cele = a / 10000;
    unsigned zlomek = unsigned(a % 10000);
    char buf[32];
    char* p = buf;
    if (zaporne) {
        *p++ = '-';
    }
    p = std::to_chars(p, buf + sizeof buf, cele).ptr;
    // Example: -12345000 gives a=12345000, cele=1234 and zlomek=5000; the digits "5000" trim to
    // "5", so the output is "-1234.5". A whole amount such as 20000 writes "2" with no point. The
    // trimming loop ends because a nonzero zlomek has at least one nonzero digit.
    if (zlomek != 0) {
        char z[4] = {char('0' + zlomek / 1000), char('0' + zlomek / 100 % 10),
                     char('0' + zlomek / 10 % 10), char('0' + zlomek % 10)};
        int delka = 4;
        while (z[delka - 1] == '0') {
            --delka;
        }
        *p++ = '.';
        std::memcpy(p, z, std::size_t(delka));
        p += delka;
    }
    out.append(buf, p - buf);
}

void PridatUzel(QByteArray& out, const pugi::xml_node& uzel) {
    TZapisovac w(out);
    // format_raw adds no indentation or newlines, so text nodes keep exactly their whitespace. No
    // declaration is printed, because Dokument writes its own.
    uzel.print(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

QByteArray Dokument(const pugi::xml_document& dokument) {
    // The declaration is written here, then only the top-level elements; comments, processing
    // instructions and any declaration node in the document are dropped.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    for (pugi::xml_node n = dokument.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            PridatUzel(out, n);
        }
    }
    return out;
}

void CistXml(pugi::xml_document& dokument, const QByteArray& data, const QString& cast) {
    const pugi::xml_parse_result r = dokument.load_buffer(
        data.constData(), std::size_t(data.size()),
        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!r) {
        throw TChybaSesitu(QStringLiteral("Část %1 sešitu není platné XML (%2).")
                               .arg(cast, QString::fromUtf8(r.description())));
    }
}

const char* MistniJmeno(const pugi::xml_node& uzel) {
    const char* jmeno = uzel.name();
    // Only the first colon splits the name, and a name without a prefix is returned whole. The
    // pointer points into the node's name, so it is valid only while the node is.
    const char* dvojtecka = std::strchr(jmeno, ':');
    return dvojtecka ? dvojtecka + 1 : jmeno;
}

pugi::xml_node Dite(const pugi::xml_node& uzel, const char* mistniJmeno) {
    for (pugi::xml_node d = uzel.first_child(); d; d = d.next_sibling()) {
        if (d.type() == pugi::node_element && std::strcmp(MistniJmeno(d), mistniJmeno) == 0) {
            return d;
        }
    }
    // Returns pugi's null node, which tests false, when no element child matches; text and other
    // non-element children are skipped.
    return {};
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace arvelo::ui::xlsx
