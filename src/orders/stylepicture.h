#pragma once

#include <QString>

// The pictures of volume styles: JPEG files in the program folder's
// picture/ folder, each under a new record code. The catalogue stores a
// picture's absolute path, but only the file of that name in the local
// picture/ folder is ever read, so a moved program folder keeps its
// pictures and a stored path can name no other file.
namespace StylePicture {

// The file a stored path stands for: the file named by the path's last
// component directly in picture/, or "" when there is none.
QString Resolve(const QString &storedPath);

struct Copy
{
    enum class Outcome { Copied, NotAPicture, Failed };
    Outcome outcome = Outcome::Failed;
    QString path;   // the new file, absolute
    QString error;
};

// Copies a readable picture into picture/ (made when missing) as
// <new record code>.jpg: a JPEG byte for byte, any other picture encoded as
// JPEG. The file appears whole or not at all.
Copy CopyIn(const QString &source);

} // namespace StylePicture
