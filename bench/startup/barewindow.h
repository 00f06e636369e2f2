// The bare window that start-up is measured against: a line edit over a table view.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

inline void FillBareWindow(QMainWindow& window)
{
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLineEdit(central));
    auto* table = new QTableView(central);
    table->setModel(new QStandardItemModel(0, 2, table));
    layout->addWidget(table);
    window.setCentralWidget(central);
}
