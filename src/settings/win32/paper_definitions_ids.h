// Control ids of TPageSizeForm, named after its controls.
#pragma once

#define IDD_TPageSizeForm 220
#define IDC_PageSizeMemo1 2201
#define IDC_PageSizeLabel1 2202
#define IDC_PageSizeLabel2 2203
#define IDC_PageSizeLabel3 2204
#define IDC_PageSizeOKBitBtn 2205
#define IDC_PageSizeCloseBitBtn 2206
