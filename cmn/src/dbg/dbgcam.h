// The free debug camera: flown or orbited with the pads, it gives the view
// matrix, its inverse and the projection the render layer asks for when its
// debug settings say so.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/matrix4.h"

struct DBGCAMERA {
    float pitch, yaw, roll;  // degrees
    float fov;               // degrees
    float nearPlane, farPlane;
    float x, y, z;
    float direction[3];      // the view direction, from yaw and pitch
    matrix4 view;
    matrix4 inverse;
    float focus[3];          // the orbit's centre
    float distance;          // the orbit's radius
    int32_t orbit;           // 0 free flight, 1 orbit
};

extern DBGCAMERA gCamera;

enum { DBGCAM_PRESSED = 41 };  // a button pressure from which a button counts
constexpr float DBGCAM_DEADZONE = 40.0f / 255.0f;
constexpr float DBGCAM_SPEED = 1200.0f;

// Clears the record and gives it its starting values.
void DBGCAM_init();
// Moves the camera by the pads over the frame's local time and rebuilds the
// matrices; shows the angles and the position through the debug console.
void DBGCAM_update();
void DBGCAM_setValues(float pitch, float yaw, float roll, float x, float y, float z, float focusX, float focusY,
                      float focusZ);
// Null: free flight; otherwise orbit around the point.
void DBGCAM_setFocusPosition(const float *point);
// The angles negated and in radians, and the position.
void DBGCAM_getPositionDirection(float *pitch, float *yaw, float *roll, float *x, float *y, float *z);
// The field of view in radians and the planes; any pointer may be null.
void DBGCAM_getProjection(float *fov, float *nearPlane, float *farPlane);
void DBGCAM_getModelView(matrix4 *out);
// The view matrix of such angles (degrees) and position: rotated by the roll
// about z, the pitch about x and the yaw about y, then moved by the negated
// position.
void DBGCAM_buildModelView(matrix4 *out, float pitch, float yaw, float roll, float x, float y, float z);
