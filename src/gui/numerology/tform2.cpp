#include "gui/numerology/tform2.h"

#include "gui/kit/placement.h"

#include "core/numerology/namereport.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/htmlview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace qelvora {

TForm2::TForm2(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm2"_s, u"名字解析"_s, QSize(852, 714));

    auto *panel1 = new QWidget(this);
    panel1->setObjectName(u"Panel1"_s);
    panel1->setGeometry(0, 0, 852, 41);
    auto *print = new QPushButton(u"打印"_s, panel1);
    print->setObjectName(u"Button3"_s);
    print->setGeometry(294, 9, 75, 25);
    // The style's own minimum would widen a two-character caption to 80
    // pixels; the button keeps its 75 with a little padding around the text.
    print->setStyleSheet(u"QPushButton { padding: 2px 8px; }"_s);
    connect(print, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { Button3Click(); }); });

    m_panel2 = new QWidget(this);
    m_panel2->setObjectName(u"Panel2"_s);
    m_panel2->setGeometry(0, 41, 852, 714 - 41);
    auto *layout = new QVBoxLayout(m_panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    replaceView();
}

TForm2::~TForm2() = default;

void TForm2::replaceView()
{
    // Each report starts in a view of its own, so nothing of the last page
    // (scroll position, selection) carries over.
    delete m_view;
    m_view = new HtmlView(m_panel2);
    m_view->setObjectName(u"WebBrowser1"_s);
    m_panel2->layout()->addWidget(m_view);
}

void TForm2::BuildNameReport(const NameResult &row)
{
    // Built first: a row that cannot be read leaves the window as it was.
    const PersonalSettings s = m_ctx.personalSettings();
    const QStringList hints = NameHints(m_ctx.names.checker(), row.name, s.surname, s.sex == Sex::Boy);
    const QString page = NameReportPage(m_ctx.store, row, hints);
    replaceView();
    m_view->clear();
    m_page = page;
    m_view->setPage(m_page);
    m_ctx.dialogs.execModal(this);
}

void TForm2::printTo(QPrinter &printer) const
{
    // The page draws its thin lines as the table's background showing
    // between the cells; on paper a table that runs over a page end would
    // spill that background into the margin, so the copy for the printer
    // draws the same colour as cell borders instead.
    const std::unique_ptr<QTextDocument> copy(m_view->document()->clone(m_view->document()));
    for (QTextFrame *frame : copy->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat f = table->format();
        if (f.background().style() == Qt::NoBrush)
            continue;
        f.setBorderBrush(f.background());
        f.clearBackground();
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setCellSpacing(0);
        table->setFormat(f);
    }
    copy->print(&printer);
}

void TForm2::Button3Click()
{
    // The page sizes its text in pixels, which the printer takes at screen
    // resolution; at the printer's own resolution the text would shrink.
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (m_ctx.dialogs.execModal(&dialog) == QDialog::Accepted)
        printTo(printer);
}

void TForm2::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void BuildNameReport(Context &ctx, const NameResult &row)
{
    if (auto *report = ctx.windows.get<TForm2>())
        report->BuildNameReport(row);
}

} // namespace qelvora
