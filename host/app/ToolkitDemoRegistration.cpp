// `jubilora --demo toolkit`: the interface toolkit on one screen.
#include "host/app/HostDemos.h"
#include "host/demos/ToolkitDemo.h"

static HostDemo toolkitDemo("toolkit",
    "sprites in colour and grey, digit labels, an LED label, English and Chinese text, a progress bar, "
    "particles and an alert of each animation type",
    [] { return createToolkitDemoScene(); });
