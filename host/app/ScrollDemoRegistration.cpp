// `jubilora --demo scroll`: the scroll, paged scroll and table layers on one screen.
#include "host/app/HostDemos.h"
#include "host/demos/QVScrollLayerDemo.h"

static HostDemo scrollDemo("scroll",
    "swipeable pages, a field of tiles that scrolls both ways with a clipped list nested inside, "
    "and a table of 40 reused rows that reports the row tapped",
    [] { return quenvale::QVScrollLayerDemo::scene(); });
