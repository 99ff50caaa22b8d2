#pragma once

#include <QPixmap>

// The program's pictures for the start-up bar and the login banner, drawn
// rather than shipped as files.
namespace StartPicture {

// A square mark of polished stone slabs, `side` pixels wide.
QPixmap icon(int side);

// The login window's banner, a soft gradient with the mark at its right.
QPixmap banner(const QSize &size);

} // namespace StartPicture
