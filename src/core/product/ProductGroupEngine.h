#pragma once

#include "records/RecordEngine.h"

#include <QByteArray>

namespace zs {

// The product group editor's flow: the common one, and the group's picture (RESIM), which the
// tills show on their group buttons. A save writes the picture only when one was chosen, so an
// edit keeps the picture another program stored.
class ProductGroupEngine : public RecordEngine {
public:
    explicit ProductGroupEngine(Session& session);

    // The picture shown: the one chosen while editing, else the stored one (empty for none).
    QByteArray picture() const;
    // Only while editing or entering a group; an empty picture removes the stored one.
    bool setPicture(const QByteArray& image);

protected:
    void beginNew() override;
    void recordRead() override;
    QVariantMap writtenValues() const override;

private:
    QByteArray m_picture;
    bool m_changed = false;
};

} // namespace zs
