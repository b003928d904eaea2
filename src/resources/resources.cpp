#include "resources/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitPeltoResource()
{
    Q_INIT_RESOURCE(pelto);
}

namespace resources {

void Load()
{
    static const bool loaded = (InitPeltoResource(), true);
    (void)loaded;
}

}  // namespace resources
