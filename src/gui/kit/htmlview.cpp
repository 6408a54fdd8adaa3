#include "gui/kit/htmlview.h"

#include <QTextDocument>

namespace qelvora {

namespace {

// QTextDocument falls back to reading local files by itself when the view
// gives no resource, and a printed copy of the document asks its original
// directly; sealing the document is the one place that covers both.
class SealedDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

HtmlView::HtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new SealedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
    setUndoRedoEnabled(false);
}

void HtmlView::clear()
{
    QTextBrowser::clear();
}

void HtmlView::setPage(const QString &html)
{
    setHtml(html);
}

QVariant HtmlView::loadResource(int, const QUrl &)
{
    return {};
}

void HtmlView::doSetSource(const QUrl &, QTextDocument::ResourceType) {}

} // namespace qelvora
