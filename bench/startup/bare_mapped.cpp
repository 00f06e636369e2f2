// The floor for a mapped window: a bare Qt Widgets window with a line edit and
// a table view, given the work area before it is shown, running until ended.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLineEdit(central));
    auto* table = new QTableView(central);
    table->setModel(new QStandardItemModel(0, 2, table));
    layout->addWidget(table);
    window.setCentralWidget(central);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    return QApplication::exec();
}
