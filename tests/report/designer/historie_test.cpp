/*
 * Unit tests for TListVariant, a bounded undo history. Each entry pairs a change label with a
 * template snapshot, and the history tracks a current index. The helpers build a history from a
 * base snapshot plus labelled changes, so each entry's snapshot equals its label and a position
 * can be checked by snapshot after Zpet. The tests cover trimming to capacity, the undo and redo
 * hints, the loss of redo steps on a new change, pruning, and the fifteen change labels.
 */
#include "report/designer/historie.h"

#include <gtest/gtest.h>

using namespace arvelo::report;

namespace {

TPredloha Snimek(const QString& text) {
    return TPredloha{text};
}

// A history of the given capacity after the named changes, each snapshot holding its label.
TListVariant Historie(int kapacita, const QStringList& zmeny) {
    TListVariant h(kapacita);
    h.Zacni(Snimek(QStringLiteral("zaklad")));
    for (const QString& z : zmeny) {
        // Zaznamenej adds the entry first. Only then is the new current snapshot overwritten, so
        // every entry holds Snimek of its own label.
        h.Zaznamenej(z);
        h.AktualniSnimek() = Snimek(z);
    }
    return h;
}

QStringList Popisy(const TListVariant& h) {
    QStringList out;
    for (int i = 0; i < h.Pocet(); ++i)
        out.append(h.Popis(i));
    return out;
}

} // namespace

TEST(ListVariant, CapacityThreeKeepsTheLastThreeChangesAndUndoStopsAtTheOldest) {
    TListVariant h = Historie(3, {"a", "b", "c", "d"});
    // Four changes plus the base make five entries; capacity 3 drops the two oldest, the base
    // among them.
    EXPECT_EQ(Popisy(h), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(h.Aktualni(), 2);
    EXPECT_TRUE(h.Zpet());
    EXPECT_TRUE(h.Zpet());
    EXPECT_EQ(h.AktualniSnimek(), Snimek("b"));
    // The oldest kept entry, b, is now current, so there is no earlier step to return to.
    EXPECT_FALSE(h.LzeZpet());
    EXPECT_FALSE(h.Zpet());
    EXPECT_EQ(h.Aktualni(), 0);
}

TEST(ListVariant, CapacityOfZeroOrLessIsOne) {
    // Zero, a negative capacity and one all behave as capacity 1, keeping only the newest entry.
    for (int kapacita : {0, -5, 1}) {
        TListVariant h = Historie(kapacita, {"a", "b"});
        EXPECT_EQ(h.Kapacita(), 1) << kapacita;
        EXPECT_EQ(Popisy(h), QStringList{"b"}) << kapacita;
        EXPECT_FALSE(h.LzeZpet());
    }
}

TEST(ListVariant, HintsNameTheStepOrSayThereIsNone) {
    TListVariant h = Historie(10, {});
    EXPECT_EQ(h.Popis(0), QStringLiteral("Základní varianta"));
    // With only the base entry, both hints fall back to the generic wording.
    EXPECT_EQ(h.NapovedaZpet(), QStringLiteral("Zrušit změny"));
    EXPECT_EQ(h.NapovedaZnovu(), QStringLiteral("Znovu změny"));
    // Only labels are recorded here; the snapshots are left as Zaznamenej makes them.
    h.Zaznamenej(PopisZmeny(TZmena::PosunPrvku));
    h.Zaznamenej(PopisZmeny(TZmena::VlozeniPrvku));
    // The undo hint names the current entry's change, and the redo hint names the entry after it.
    EXPECT_EQ(h.NapovedaZpet(), QStringLiteral("Zrušit vložení prvku"));
    EXPECT_EQ(h.NapovedaZnovu(), QStringLiteral("Znovu změny"));
    h.Zpet();
    EXPECT_EQ(h.NapovedaZpet(), QStringLiteral("Zrušit posun prvku"));
    EXPECT_EQ(h.NapovedaZnovu(), QStringLiteral("Znovu vložení prvku"));
    h.Zpet();
    EXPECT_EQ(h.NapovedaZpet(), QStringLiteral("Zrušit změny"));
    EXPECT_EQ(h.NapovedaZnovu(), QStringLiteral("Znovu posun prvku"));
}

TEST(ListVariant, ANewChangeDropsTheStepsThatWereUndone) {
    TListVariant h = Historie(10, {"a", "b", "c"});
    h.Zpet();
    h.Zpet();
    // Recording while at entry a discards b and c before appending x.
    h.Zaznamenej("x");
    EXPECT_EQ(Popisy(h), (QStringList{"Základní varianta", "a", "x"}));
    EXPECT_FALSE(h.LzeZnovu());
}

TEST(ListVariant, PruningKeepsOnlyTheCurrentSnapshotAsEntryZero) {
    TListVariant h = Historie(10, {"a", "b", "c"});
    h.Zpet();
    // Prorezat keeps the current entry b and makes it the only entry, at index 0.
    h.Prorezat();
    EXPECT_EQ(h.Pocet(), 1);
    EXPECT_EQ(h.Aktualni(), 0);
    EXPECT_EQ(h.AktualniSnimek(), Snimek("b"));
    EXPECT_FALSE(h.LzeZpet());
    EXPECT_FALSE(h.LzeZnovu());
}

TEST(ListVariant, LoweringTheCapacityDropsTheOldestThenTheNewestAfterTheCurrent) {
    struct Pripad {
        int zpet;
        int kapacita;
        QStringList zustane;
        int aktualni;
    };
    const Pripad pripady[] = {
        {0, 2, {"c", "d"}, 1},                                 // at the newest: the oldest go
        {4, 2, {"Základní varianta", "a"}, 0},                 // at the oldest: the newest go
        {3, 2, {"a", "b"}, 0},                                 // the oldest, then the newest
        {2, 3, {"b", "c", "d"}, 0},                            // the oldest are enough
        {1, 10, {"Základní varianta", "a", "b", "c", "d"}, 3}, // enough room: nothing goes
    };
    // Each case gives the undo steps taken back from the newest of five entries, the new capacity,
    // the labels kept and the current index afterwards. For three undos the current entry is a at
    // index 1: the base goes first, then the newest go until two remain.
    for (const Pripad& p : pripady) {
        TListVariant h = Historie(10, {"a", "b", "c", "d"});
        for (int i = 0; i < p.zpet; ++i)
            h.Zpet();
        h.NastavKapacitu(p.kapacita);
        EXPECT_EQ(Popisy(h), p.zustane) << p.zpet << " " << p.kapacita;
        EXPECT_EQ(h.Aktualni(), p.aktualni) << p.zpet << " " << p.kapacita;
    }
}

TEST(ListVariant, TheFifteenChangeLabels) {
    const QStringList ocekavane = {
        "vložení prvku",      "změna písma",     "zrušení prvku",  "nastavení oddílů a skupin",
        "změna výšky oddílu", "změna textu",     "posun prvku",    "změna zarovnávání",
        "oprava funkce",      "přidání funkce",  "zrušení funkce", "vystřižení do úschovy",
        "vložení z úschovy",  "nastavení prvku", "změna detailu"};
    // Change kinds are numbered from 1; the out-of-range value 16 yields an empty label.
    for (int i = 0; i < ocekavane.size(); ++i)
        EXPECT_EQ(PopisZmeny(static_cast<TZmena>(i + 1)), ocekavane[i]) << i + 1;
    EXPECT_TRUE(PopisZmeny(static_cast<TZmena>(16)).isEmpty());
}
