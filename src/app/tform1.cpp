#include "app/tform1.h"

#include "app/dialogs.h"

#include <QCloseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qelvora {

TForm1::TForm1(StoreConfig config, Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_store(std::make_unique<DataStore>(std::move(config)))
{
    setObjectName(u"TForm1"_s);
    setWindowTitle(u"Qelvora宝宝取名软件V23.02"_s);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(866, 542);

    if (!m_store->OpenDataStore())
        m_dialogs.warning(this, u"您的电脑缺少数据库系统文件，程序将无法正常运行，请联系软件开发商！"_s);
}

TForm1::~TForm1()
{
    m_store->CloseDataStore();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_store->CloseDataStore();
    event->accept();
}

} // namespace qelvora
