#pragma once

#include "store/datastore.h"

#include <QMainWindow>

#include <memory>

namespace qelvora {

class Dialogs;

// The main window. Creating it opens the data store (a failure is reported
// once and the program goes on); closing it closes the store and disguises the
// data file again.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(StoreConfig config, Dialogs &dialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    DataStore &store() { return *m_store; }
    Dialogs &dialogs() { return m_dialogs; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Dialogs &m_dialogs;
    std::unique_ptr<DataStore> m_store;
};

} // namespace qelvora
