#pragma once

class CRenderer;

// A new renderer of the kind `displayMode` (a DisplayMode value) names; the caller owns it.
CRenderer* CreateRenderer(int displayMode);
