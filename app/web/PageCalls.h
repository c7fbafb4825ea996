// What the page does for the game: the functions of app/web/library.js.
#pragma once

extern "C" {
int crease_page_open_tab(const char* address);
int crease_page_online();
double crease_page_css_width();
double crease_page_css_height();
void crease_page_after_frame();
void crease_page_editing(int editing);
void crease_page_button_spot(int kept, double x, double y);
void crease_page_started();
void crease_page_failed(const char* why);
void crease_page_resume_sound();
int crease_page_sound_state();
}
