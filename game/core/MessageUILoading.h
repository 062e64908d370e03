#pragma once
// Payload of OnShowLoading: show (true, when a scene load starts) or hide (false, one second
// after it finished) the loading screen.

struct MessageUILoading {
    bool isShow = false;
    float timeLoad = 0; // seconds; the scene flow leaves it at 0
};
