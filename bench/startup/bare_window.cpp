// The floor for start-up: a bare Qt Widgets window with a line edit and a
// table view, built with the same flags as the program, quitting at first paint.
#include "firstpaint.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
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
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
