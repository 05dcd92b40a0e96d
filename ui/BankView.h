// The open bank beside the grid: every sprite at a readable size with its
// number, the current one framed with its byte offset. Items are painted
// only where they show, so a bank of 65,536 tiles scrolls as one of ten.
#pragma once

#include <QAbstractListModel>
#include <QListView>

class SpriteDocument;

// The document's sprites as items, read from the bank when asked for.
class BankModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { SpriteRole = Qt::UserRole, OffsetRole };
    explicit BankModel(const SpriteDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // After the bank, or the kind it is read in, changed.
    void reload();
    void spriteChanged(int sprite);

private:
    const SpriteDocument &m_document;
    int m_rows = 0; // as the view last heard
};

class BankView : public QListView
{
    Q_OBJECT

public:
    BankView(const SpriteDocument &document, QWidget *parent = nullptr);
    BankModel *bankModel() const { return m_model; }
    // Follows the document's current sprite, without telling it back.
    void showCurrent();

signals:
    void spriteChosen(int sprite);

private:
    const SpriteDocument &m_document;
    BankModel *m_model;
    bool m_following = false; // the document moved, not the user
};
