#pragma once

#include <QSqlQueryModel>
#include <QTimer>

// A query model whose statement is read to its end soon after it is set, a
// slice at a time while the event loop has nothing more pressing, instead
// of when the view scrolls down to the rows. On SQLite a statement with
// rows still unread holds the file's shared lock: a list longer than the
// first screen would keep every other program's commit waiting for as long
// as the window stays open. The rows read wait in the result, and the view
// is given them as it asks for them, as before.
//
// A row that cannot be read is no end of the list: the failure is reported
// as a failed statement's, and the model is emptied rather than shown in
// part.
class SqlQueryModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit SqlQueryModel(QObject* parent = nullptr);
    ~SqlQueryModel() override;

    // Whether the rows of the statement last set could not all be read.
    bool readFailed() const;

signals:
    void rowsLost();

protected:
    void queryChange() override;

private:
    void readSlice();
    bool failedAt(const QSqlQuery& rows, bool inReset);

    QTimer m_reader;
    int m_readTo = 0;
    bool m_failed = false;
};
