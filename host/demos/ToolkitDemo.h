// The toolkit demo: one screen that shows what the game's interface is made of (sprites in
// colour and in grey, digit labels from sprite frames and a counter, an LED-style label,
// text in English and Chinese, a progress bar, particle effects) and, from the second
// second on, an alert of each animation type in turn. It uses the game's art when the
// assets are there and plain shapes otherwise. The desktop host runs it as
// `jubilora --demo toolkit`.
#pragma once

namespace engine {
class Scene;
}

/// Autoreleased. Fits the resolution and installs the texture key as the game's launch does.
engine::Scene* createToolkitDemoScene();
