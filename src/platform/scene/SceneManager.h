#pragma once

// Scene loading by build index, for the gameplay. A load takes effect at the end of the frame.
class SceneManager {
  public:
    static void LoadScene(int buildIndex);
    static int ActiveIndex();
    static int Count();
};
