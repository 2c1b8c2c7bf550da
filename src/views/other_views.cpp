/*
 * Shows an information prompt telling the user that the named view is not available in this
 * version.
 */
#include "views/other_views.h"

#include "app/prompts.h"

namespace arvelo::views {

void ZpravaNedostupne(app::Prompts& prompts, const QString& pohled) {
    app::showInfo(prompts, QStringLiteral("Pohled \"") + pohled +
                               QStringLiteral("\" zatím není v této verzi k dispozici."));
}

} // namespace arvelo::views
