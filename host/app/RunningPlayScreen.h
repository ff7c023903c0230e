// The play screen when it is the running scene's, for the host's parts that read or drive
// it (the state document, keyboard play); null on any other screen.
#pragma once

class GameLayer;

GameLayer* runningPlayScreen();
