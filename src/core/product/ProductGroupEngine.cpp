/*
 * Keeps a picture chosen in the group editor separate from the stored row. m_changed records that
 * a choice was made, and picture() prefers that choice. beginNew and recordRead drop it.
 * writtenValues adds RESIM only after a choice, writing a null byte array for an empty picture.
 */
#include "product/ProductGroupEngine.h"

#include "product/ProductKinds.h"

namespace zs {

namespace {
const QString kPicture = QStringLiteral("RESIM");
}

ProductGroupEngine::ProductGroupEngine(Session& session) : RecordEngine(session, productGroupKind()) {}

QByteArray ProductGroupEngine::picture() const
{
    if (m_changed)
        return m_picture;
    // A new group has no stored row yet, so it shows no picture.
    return mode() == New ? QByteArray() : shownRow().value(kPicture).toByteArray();
}

bool ProductGroupEngine::setPicture(const QByteArray& image)
{
    if (mode() == Show)
        return false;
    m_picture = image;
    m_changed = true;
    return true;
}

void ProductGroupEngine::beginNew()
{
    RecordEngine::beginNew();
    m_picture.clear();
    m_changed = false;
}

void ProductGroupEngine::recordRead()
{
    m_picture.clear();
    m_changed = false;
}

QVariantMap ProductGroupEngine::writtenValues() const
{
    QVariantMap p = RecordEngine::writtenValues();
    if (m_changed)
        p.insert(kPicture, m_picture.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(m_picture));
    return p;
}

} // namespace zs
