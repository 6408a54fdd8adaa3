#pragma once

#include <QTextBrowser>

namespace qelvora {

// The program's HTML display: shows one whole document given as text. It
// never follows a link and never fetches anything (no file, no network, no
// style sheet or picture named by the page): whatever a page refers to stays
// empty.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr);

    // Back to the empty page ("about:blank").
    void clear();
    // Shows a whole HTML document.
    void setPage(const QString &html);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    // setSource, backward, forward, home and reload would open an address.
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;
};

} // namespace qelvora
