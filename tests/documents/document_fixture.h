#pragma once

#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "host/host_table.h"

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

namespace arvelo::test {

using Hodnoty = std::initializer_list<std::pair<const char*, host::Variant>>;

// An agenda folder with one accounting year, ROK.001, whose document tables
// are made through the host schema catalogue on first use.
class DokladovaAgenda {
public:
    DokladovaAgenda();

    QString agenda() const { return m_dir.path() + QStringLiteral("/AGENDA.001/"); }
    QString rok() const { return agenda() + QStringLiteral("ROK.001/"); }

    // Appends one record to a year table of the catalogue (created empty when missing).
    void pridat(const char* tabulka, Hodnoty hodnoty);
    // Creates the table empty.
    void vytvorit(const char* tabulka);
    // The agenda keeps VAT periods (UCDPHOBD): documents carry rows 3-6.
    void viceSazeb();

    // Main data on this agenda with Czech formats.
    void pripojit(app::THlavniData& data) const;

private:
    QTemporaryDir m_dir;
};

// Czech formats (dates "dd.MM.yyyy").
app::SystemFormats ceskeFormaty();

// Open descriptors of this process.
int otevrenychSouboru();

// An amount from text ("12.50").
Currency kc(const char* text);

} // namespace arvelo::test
