#pragma once

#include "core/store/datafilewriter.h"

#include <QString>
#include <QStringList>

namespace qelvora::makedata {

// The pages of 生肖分析 and 星座分析 are written as plain text: a line
// "【key】heading" starts a page (the heading defaults to the key), a line
// "== title" starts a section, every other non-blank line is one paragraph of
// that section; '#' starts a comment line. Each page becomes one HTML
// document in the look-up pages' common style.
QList<QStringList> ParseSignPages(const QString &text, const QString &fileName);

// The sections every sign page has, in this order.
const QStringList &SignPageSections();

} // namespace qelvora::makedata
