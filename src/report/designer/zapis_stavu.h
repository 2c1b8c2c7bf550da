#pragma once

#include "report/model/sestava_typ.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace arvelo::report {

// The designer's snapshot writer. The template writer gives every record in its canonical
// form and order; a template written by hand or by an older program differs from that in
// spelling (a trailing field more, an empty text unquoted, section blocks in another order).
// Written naively, the first change would rewrite half the file. This writer starts from the
// lines the definition was read from and replaces only the records whose meaning changed:
// an unchanged record keeps its text and its place, a changed one is written canonically in
// the place of the old, a new one follows the last record of its kind.
class TZakladPredlohy {
public:
    TZakladPredlohy() = default;

    // The lines the report's definition was just read from; the report must hold exactly
    // their parse.
    TZakladPredlohy(const TPredloha& radky, const TSestavaTyp& sestava);

    // The lines of the report's current definition: the same meaning as ZapisPredlohu's
    // output, the text of every unchanged record as it was.
    // A detail block whose lines are given in textDetailu ("D" + n -> the detail's own lines)
    // is written with them instead of canonically when it changed, so that a detail edited in
    // its own designer keeps the spelling of its unchanged records too.
    TPredloha Zapis(const TSestavaTyp& sestava,
                    const QHash<QString, QStringList>& textDetailu = {}) const;

    // The lines the definition was read from.
    const TPredloha& Radky() const { return radky_; }

private:
    struct TPolozka {
        QString trida; // record class: "I", "F", a section letter, "D" + n
        QString kanon; // canonical text (lines joined for a detail block)
        QStringList text;
    };

    static std::vector<TPolozka> Rozdel(const TPredloha& kanonicke);

    TPredloha radky_;
    TPredloha kanonZakladu_; // the writer's lines for the definition read from radky_
    std::vector<TPolozka> stare_;
    QHash<QString, QString> prazdneDetaily_; // class -> canonical block of an empty detail
    QSet<QString> vynechanaNastaveni_;       // canonical records of settings the lines omit
    // Pairing failed (an older format version, an unexpected shape): write canonically.
    bool kanonicky_ = true;
};

} // namespace arvelo::report
