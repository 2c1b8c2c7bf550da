/*
 * Judges one chart account at a time; the first spelling of an account marks it seen, so later
 * case-insensitive repeats return Opakovany.
 */
#include "compute/chart_rule.h"

namespace arvelo::compute {

TPrijetiUctu TVyberUctu::posoudit(const QString& ucet, int druhUctu, int typ, int podTyp) {
    if (!m_n.Ucty.propousti(ucet) || druhUctu != 2) {
        return TPrijetiUctu::Vynechan;
    }
    const QString klic = ucet.toCaseFolded();
    if (m_videne.contains(klic)) {
        return TPrijetiUctu::Opakovany;
    }
    // Marked before the tax switch and type checks, so a repeat of an account left out here is
    // still reported as Opakovany.
    m_videne.insert(klic);
    if (!(podTyp == 4 ? m_n.UctyNEOvlDan : m_n.UctyOvlDan)) {
        return TPrijetiUctu::Vynechan;
    }
    if (typ != 3 && typ != 4) {
        return TPrijetiUctu::BezTypu;
    }
    return TPrijetiUctu::Prijat;
}

} // namespace arvelo::compute
