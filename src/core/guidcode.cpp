/*
 * Makes record codes from a random QUuid, upper-casing its braced text.
 */
#include "core/guidcode.h"

#include <QUuid>

QString NewGuidCode()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
