/*
 * Builds THlavniData's in-memory tables and routes help, information, working notices and
 * parameter lookups through the Prompts it was given. The constructor defines each TMemTable's
 * fields and adds the lookup indexes. It also gives the rights prompts a help callback that leads
 * back into Napoveda. VytvoritPristupPrava builds the per-user rights objects from the start-up
 * context and KlicPrav, and the destructor closes the three host cursors before they are freed.
 */
#include "app/main_data.h"

#include "app/help_window.h"
#include "app/prompts.h"
#include "rights/host_users.h"
#include "rights/pristup_prava.h"

namespace arvelo::app {

// Each field is {name, type, size}: Text fields carry their length (Ucet 6, Nazev 100), other
// types 0. The extra true on mtSkupiny's ID is the field the header calls auto-increment. The
// three host cursors are created here, unopened.
THlavniData::THlavniData(Prompts& prompts, const SystemFormats& formats)
    : mtParametry({{QStringLiteral("Nazev"), host::FieldType::Text, 255},
                   {QStringLiteral("Hodnota"), host::FieldType::Text, 255}}),
      mtYear({{QStringLiteral("YearName"), host::FieldType::Text, 10},
              {QStringLiteral("YearNumber"), host::FieldType::Text, 10},
              {QStringLiteral("Zpracovano"), host::FieldType::Boolean, 0}}),
      mtDatumSkupiny({{QStringLiteral("Zkratka"), host::FieldType::Text, 10},
                      {QStringLiteral("Nazev"), host::FieldType::Text, 50},
                      {QStringLiteral("DatumOd"), host::FieldType::Date, 0},
                      {QStringLiteral("DatumDo"), host::FieldType::Date, 0}}),
      mtObraty({{QStringLiteral("Zkratka"), host::FieldType::Text, 255},
                {QStringLiteral("Ucet"), host::FieldType::Text, 6},
                {QStringLiteral("ObratMD"), host::FieldType::Amount, 0},
                {QStringLiteral("ObratD"), host::FieldType::Amount, 0},
                {QStringLiteral("PSMD"), host::FieldType::Amount, 0},
                {QStringLiteral("PSD"), host::FieldType::Amount, 0},
                {QStringLiteral("Nakladovy"), host::FieldType::Boolean, 0},
                {QStringLiteral("Nazev"), host::FieldType::Text, 100}}),
      mtSkupiny({{QStringLiteral("Zkratka"), host::FieldType::Text, 255},
                 {QStringLiteral("Nazev"), host::FieldType::Text, 50},
                 {QStringLiteral("NakladyPS"), host::FieldType::Amount, 0},
                 {QStringLiteral("NakladyOB"), host::FieldType::Amount, 0},
                 {QStringLiteral("NakladyKS"), host::FieldType::Amount, 0},
                 {QStringLiteral("VynosyPS"), host::FieldType::Amount, 0},
                 {QStringLiteral("VynosyOB"), host::FieldType::Amount, 0},
                 {QStringLiteral("VynosyKS"), host::FieldType::Amount, 0},
                 {QStringLiteral("HospVyslPS"), host::FieldType::Amount, 0},
                 {QStringLiteral("HospVysl"), host::FieldType::Amount, 0},
                 {QStringLiteral("HospVyslKS"), host::FieldType::Amount, 0},
                 {QStringLiteral("ID"), host::FieldType::Integer, 0, true},
                 {QStringLiteral("ProcentZisk"), host::FieldType::Amount, 0}}),
      mtSestava({{QStringLiteral("Ucet"), host::FieldType::Text, 6},
                 {QStringLiteral("Nazev"), host::FieldType::Text, 100},
                 {QStringLiteral("PS"), host::FieldType::Amount, 0},
                 {QStringLiteral("Obrat"), host::FieldType::Amount, 0},
                 {QStringLiteral("KS"), host::FieldType::Amount, 0},
                 {QStringLiteral("Poradi"), host::FieldType::Integer, 0},
                 {QStringLiteral("Typ"), host::FieldType::Integer, 0},
                 {QStringLiteral("IDSkupiny"), host::FieldType::Integer, 0},
                 {QStringLiteral("TypUctu"), host::FieldType::Integer, 0}}),
      mtDenik({{QStringLiteral("Cislo"), host::FieldType::Integer, 0},
               {QStringLiteral("Datum"), host::FieldType::Date, 0},
               {QStringLiteral("Zdroj"), host::FieldType::Text, 2},
               {QStringLiteral("Doklad"), host::FieldType::Text, 10},
               {QStringLiteral("Popis"), host::FieldType::Text, 50},
               {QStringLiteral("UcMD"), host::FieldType::Text, 6},
               {QStringLiteral("UcD"), host::FieldType::Text, 6},
               {QStringLiteral("Castka"), host::FieldType::Amount, 0},
               {QStringLiteral("Stred"), host::FieldType::Text, 10},
               {QStringLiteral("Zakazka"), host::FieldType::Text, 10},
               {QStringLiteral("Cinnost"), host::FieldType::Text, 10},
               {QStringLiteral("ParSym"), host::FieldType::Text, 20},
               {QStringLiteral("ParICO"), host::FieldType::Text, 10},
               {QStringLiteral("RokCislo"), host::FieldType::Text, 3},
               {QStringLiteral("ZRadek"), host::FieldType::Integer, 0},
               {QStringLiteral("Adresa"), host::FieldType::Text, 255}}),
      mtGridPos({{QStringLiteral("Index"), host::FieldType::Integer, 0},
                 {QStringLiteral("FieldName"), host::FieldType::Text, 255},
                 {QStringLiteral("Visible"), host::FieldType::Boolean, 0},
                 {QStringLiteral("Width"), host::FieldType::Integer, 0}}),
      mtTabulkaData({{QStringLiteral("Zkratka"), host::FieldType::Text, 255},
                     {QStringLiteral("Nazev"), host::FieldType::Text, 50},
                     {QStringLiteral("NakladyOB"), host::FieldType::Amount, 0},
                     {QStringLiteral("VynosyOB"), host::FieldType::Amount, 0},
                     {QStringLiteral("HospVysl"), host::FieldType::Amount, 0},
                     {QStringLiteral("ProcentZisk"), host::FieldType::Amount, 0}}),
      mtPorovSkupiny({{QStringLiteral("Zkratka"), host::FieldType::Text, 10},
                      {QStringLiteral("Nazev"), host::FieldType::Text, 50},
                      {QStringLiteral("Castka"), host::FieldType::Amount, 0},
                      {QStringLiteral("Poradi"), host::FieldType::Integer, 0}}),
      Tabulka(host::TBFTable::create()), TabulkaOsnova(host::TBFTable::create()),
      TabulkaSkupin(host::TBFTable::create()), m_prompts(prompts), m_formats(formats),
      m_vyzvyPrav(prompts) {
    // The callback captures this; m_vyzvyPrav is a member, so it cannot outlive the object it
    // calls back into.
    m_vyzvyPrav.NastavitNapovedu([this](const QString& tema) { Napoveda(tema); });
    // Serves Parametr's lookup by Nazev. Text-key indexes pass true and integer ones false; the
    // header describes the Nazev and Zkratka lookups as ignoring letter case.
    mtParametry.addIndex({QStringLiteral("Nazev"), {QStringLiteral("Nazev")}, true});
    // Group keys that differ only in letter case are one group.
    mtObraty.addIndex(
        {QStringLiteral("ZkratkaUcet"), {QStringLiteral("Zkratka"), QStringLiteral("Ucet")}, true});
    // A second index on the group key alone finds a group's turnovers without an account.
    mtObraty.addIndex({QStringLiteral("Zkratka"), {QStringLiteral("Zkratka")}, true});
    mtSkupiny.addIndex({QStringLiteral("Zkratka"), {QStringLiteral("Zkratka")}, true});
    // Lets a report line's IDSkupiny be looked up against its group record.
    mtSkupiny.addIndex({QStringLiteral("ID"), {QStringLiteral("ID")}, false});
    // Finds all report lines of one group by the group's ID.
    mtSestava.addIndex({QStringLiteral("IDSkupiny"), {QStringLiteral("IDSkupiny")}, false});
}

THlavniData::~THlavniData() {
    // Open cursors are closed here, in the destructor's body, before the unique_ptr members
    // destroy them.
    ZavritTabulky();
}

void THlavniData::VytvoritPristupPrava() {
    // The old rights object goes first because it was built over the old lists that the next line
    // replaces. m_seznamyMoney is declared before m_pristupPrava, so destruction also removes the
    // rights object first. Each call rebuilds both objects from the current agenda and data
    // folders and KlicPrav.
    m_pristupPrava.reset();
    m_seznamyMoney = std::make_unique<rights::TSeznamySUzivateliMoney>(
        SeznamyPruvodce, Kontext.AdresarDat, m_vyzvyPrav);
    m_pristupPrava = std::make_unique<rights::TPristupPrava>(
        Kontext.AdresarAgendy, Kontext.AdresarDat, KlicPrav, m_vyzvyPrav, *m_seznamyMoney);
}

void THlavniData::ZavritTabulky() {
    // Can be called repeatedly: null or already closed cursors are skipped.
    for (auto* t : {Tabulka.get(), TabulkaOsnova.get(), TabulkaSkupin.get()}) {
        if (t && t->IsOpen()) {
            t->Close();
        }
    }
}

std::optional<QString> THlavniData::PublikovanaVlastnost(const QString& name) const {
    // Maps each published name to its member. The value is copied at call time, and names match
    // without regard to case, so "nazevagendy" returns NazevAgendy. Unknown names give nullopt.
    const std::pair<const char16_t*, const QString*> kVlastnosti[] = {
        {u"NazevAgendy", &NazevAgendy},     {u"ICOAgendy", &ICOAgendy},
        {u"ObdobiText", &ObdobiText},       {u"PohybyText", &PohybyText},
        {u"PorovnaniText", &PorovnaniText},
    };
    for (const auto& [n, v] : kVlastnosti) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            return *v;
        }
    }
    return std::nullopt;
}

void THlavniData::Napoveda(const QString& tema) {
    // The page path comes from the program folder and the topic. When showHelp reports the page
    // missing, an error box names that path.
    const QString stranka = StrankaNapovedy(Kontext.AdresarProgramu, tema);
    if (!m_prompts.showHelp(stranka)) {
        showError(m_prompts, QStringLiteral("Stránka nápovědy ") + stranka +
                                 QStringLiteral(" nebyla nalezena."));
    }
}

void THlavniData::ZobrazitInformace() {
    // The lines of Informace are shown, and the window's save dialog starts in the export folder
    // from the options.
    m_prompts.showInformation(Informace, Volby.ExportInitialDir);
}

void THlavniData::ZobrazitPracuji(const QString& message, bool offerInterrupt) {
    if (offerInterrupt) {
        // Only with offerInterrupt does the notice get a callback. The callback just sets
        // Preruseno, which nothing in this file clears again.
        m_prompts.showWorking(message, [this] { Preruseno = true; });
    } else {
        m_prompts.showWorking(message);
    }
}

void THlavniData::SkrytPracuji() {
    m_prompts.hideWorking();
}

std::optional<QString> THlavniData::Parametr(const QString& nazev) {
    // The index number is looked up on each call. A name without a record gives nullopt; otherwise
    // the record's Hodnota text is returned.
    const int index = mtParametry.indexNumber(u"Nazev");
    const ui::RecId id = mtParametry.find(index, {host::Variant(nazev)});
    if (id == ui::NoRecord) {
        return std::nullopt;
    }
    return mtParametry.textAt(id, mtParametry.fieldIndex(u"Hodnota"));
}

} // namespace arvelo::app
