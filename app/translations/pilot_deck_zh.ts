<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>Norvane Pilot Deck

Command Line Option Usage:
   %1 [options] [targetAddress]

Options:
  -h                           show this help. 
  --fullscreen                 enable full screen mode.
  --autofollow                 enable auto follow mode.
  --autofollow-headinglocked   enable auto follow mode with heading locked.
  --size  WxH                  specify the display size.
  --fps  FPS                   specify the Frames per second (range: [%2, %3], default: %4).

</source>
        <translation>Norvane Pilot Deck

命令行选项用法：
   %1 [选项] [目标地址]

选项：
  -h                           显示本帮助。
  --fullscreen                 启用全屏模式。
  --autofollow                 启用自动跟随模式。
  --autofollow-headinglocked   启用锁定朝向的自动跟随模式。
  --size  WxH                  指定显示尺寸。
  --fps  FPS                   指定每秒帧数（范围：[%2, %3]，默认：%4）。

</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>ConnectFailure</name>
    <message>
        <source>Could not connect to %1
Something answers at this address and port, but not as a robot.</source>
        <translation>无法连接到 %1
该地址和端口上有程序应答，但不是机器人。</translation>
    </message>
    <message>
        <source>Could not connect to %1
Nothing is listening at this address and port.</source>
        <translation>无法连接到 %1
该地址和端口上没有程序在监听。</translation>
    </message>
    <message>
        <source>Could not connect to %1
The other side closed the connection.</source>
        <translation>无法连接到 %1
对方关闭了连接。</translation>
    </message>
    <message>
        <source>Could not connect to %1
No answer came in time.</source>
        <translation>无法连接到 %1
未及时收到应答。</translation>
    </message>
    <message>
        <source>Could not connect to %1
The address cannot be reached.</source>
        <translation>无法连接到 %1
无法访问该地址。</translation>
    </message>
    <message>
        <source>Could not connect to %1
The connection could not be set up.</source>
        <translation>无法连接到 %1
无法建立连接。</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>%1
File: %2</source>
        <translation>%1
文件：%2</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>In the path, %1 is a file, not a folder.</source>
        <translation>路径中的 %1 是文件，不是文件夹。</translation>
    </message>
    <message>
        <source>Writing into the folder %1 is not allowed.</source>
        <translation>不允许写入文件夹 %1。</translation>
    </message>
    <message>
        <source>The disk holding %1 is full.</source>
        <translation>%1 所在的磁盘已满。</translation>
    </message>
</context>
<context>
    <name>GoHomeCommand</name>
    <message>
        <source>Go Home</source>
        <translation>返回充电桩</translation>
    </message>
    <message>
        <source>The robot did not go home: %1</source>
        <translation>机器人未能返回充电桩：%1</translation>
    </message>
</context>
<context>
    <name>InputPoint</name>
    <message>
        <source>Input Pose</source>
        <translation>输入位姿</translation>
    </message>
    <message>
        <source>Please input the pose：</source>
        <translation>请输入位姿：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y：</translation>
    </message>
</context>
<context>
    <name>MapFileFailure</name>
    <message>
        <source>The file %1 is not a composite map file.</source>
        <translation>文件 %1 不是复合地图文件。</translation>
    </message>
    <message>
        <source>The file %1 is not a multi-floor map file.</source>
        <translation>文件 %1 不是多楼层地图文件。</translation>
    </message>
    <message>
        <source>The file %1 is not a map text file.</source>
        <translation>文件 %1 不是地图文本文件。</translation>
    </message>
    <message>
        <source>The file %1 is not an image the map editor can read.</source>
        <translation>文件 %1 不是地图编辑器能读取的图像。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened.</source>
        <translation>无法打开文件 %1。</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <source>The file %1 is too large for a map.</source>
        <translation>文件 %1 太大，不能作为地图。</translation>
    </message>
    <message>
        <source>Could not read the map file %1.</source>
        <translation>无法读取地图文件 %1。</translation>
    </message>
    <message>
        <source>The image %1 has more pixels than a map can hold.</source>
        <translation>图像 %1 的像素超过地图所能容纳的数量。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件为空。</translation>
    </message>
    <message>
        <source>The file cannot be created there.</source>
        <translation>无法在该位置创建文件。</translation>
    </message>
    <message>
        <source>The file could not be written to its end.</source>
        <translation>文件未能完整写入。</translation>
    </message>
    <message>
        <source>Could not save the map file %1.</source>
        <translation>无法保存地图文件 %1。</translation>
    </message>
    <message>
        <source>The file %1 is cut short.</source>
        <translation>文件 %1 不完整。</translation>
    </message>
</context>
<context>
    <name>NrvnCloudLoginDlg</name>
    <message>
        <source>NrvnCloudLoginDlg</source>
        <translation>NrvnCloudLoginDlg</translation>
    </message>
    <message>
        <source>Email/Mobile</source>
        <translation>邮箱/手机号</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>&lt;a style=&quot;color: lightblue;&quot;&gt;Register&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;color: lightblue;&quot;&gt;注册&lt;/a&gt;</translation>
    </message>
    <message>
        <source> Go </source>
        <translation> 登录 </translation>
    </message>
    <message>
        <source>Server not available</source>
        <translation>服务器不可用</translation>
    </message>
    <message>
        <source>Account not exists.</source>
        <translation>账户不存在。</translation>
    </message>
    <message>
        <source>Account information exception.</source>
        <translation>账户信息异常。</translation>
    </message>
</context>
<context>
    <name>NrvnMapDescriptionDlg</name>
    <message>
        <source>Set Map Description</source>
        <translation>设置地图描述</translation>
    </message>
    <message>
        <source>Please input the floor description：</source>
        <translation>请输入楼层描述：</translation>
    </message>
    <message>
        <source>Floor：</source>
        <translation>楼层：</translation>
    </message>
    <message>
        <source>Building：</source>
        <translation>楼栋：</translation>
    </message>
    <message>
        <source>Normal Transform</source>
        <translation>正变换</translation>
    </message>
    <message>
        <source>Inverse Transform</source>
        <translation>逆变换</translation>
    </message>
    <message>
        <source>Caculation：</source>
        <translation>计算：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>NrvnMapEditorForm</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Service GreyMagic not found.</source>
        <translation>未找到 GreyMagic 服务。</translation>
    </message>
    <message>
        <source>Save Map</source>
        <translation>保存地图</translation>
    </message>
    <message>
        <source>some virtual tracks are not connected, do you want to continue?</source>
        <translation>部分虚拟轨道未连通，是否继续？</translation>
    </message>
    <message>
        <source>failed to create image</source>
        <translation>创建图像失败</translation>
    </message>
    <message>
        <source>Unknown file type.</source>
        <translation>未知的文件类型。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Virtual Wall</source>
        <translation>虚拟墙</translation>
    </message>
    <message>
        <source>Virtual Track</source>
        <translation>虚拟轨道</translation>
    </message>
    <message>
        <source>Schedule Area</source>
        <translation>调度区域</translation>
    </message>
    <message>
        <source>Maintenance Area</source>
        <translation>维护区域</translation>
    </message>
    <message>
        <source>Forbidden Area</source>
        <translation>禁行区域</translation>
    </message>
    <message>
        <source>Ultrasonic Disable Area</source>
        <translation>超声波禁用区域</translation>
    </message>
    <message>
        <source>Elevator Area</source>
        <translation>电梯区域</translation>
    </message>
    <message>
        <source>Dangerous Area</source>
        <translation>危险区域</translation>
    </message>
    <message>
        <source>Coverage Area</source>
        <translation>覆盖区域</translation>
    </message>
    <message>
        <source>Restricted Area</source>
        <translation>限行区域</translation>
    </message>
    <message>
        <source>Edit POI</source>
        <translation>编辑 POI</translation>
    </message>
    <message>
        <source>A point of interest named &quot;%1&quot; exists already.</source>
        <translation>名为“%1”的 POI 已存在。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Upload Home Pose to Kairon Failed</source>
        <translation>上传充电桩位姿到 Kairon 失败</translation>
    </message>
    <message>
        <source>Home dock does not exist</source>
        <translation>充电桩不存在</translation>
    </message>
    <message>
        <source>Norvane Map Editor</source>
        <translation>Norvane 地图编辑器</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Type：</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Normal Mode</source>
        <translation>普通模式</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Rotate Camera</source>
        <translation>旋转视角</translation>
    </message>
    <message>
        <source>Translate Camera</source>
        <translation>平移视角</translation>
    </message>
    <message>
        <source>Download from
Kairon</source>
        <translation>从 Kairon
下载</translation>
    </message>
    <message>
        <source>Upload to
Kairon</source>
        <translation>上传到
Kairon</translation>
    </message>
    <message>
        <source>Save to
File</source>
        <translation>保存到
文件</translation>
    </message>
    <message>
        <source>Load from
File</source>
        <translation>从文件
加载</translation>
    </message>
    <message>
        <source>Pause
Mapping</source>
        <translation>暂停
建图</translation>
    </message>
    <message>
        <source>Pause
Localization</source>
        <translation>暂停
定位</translation>
    </message>
    <message>
        <source>Upload
Robot Pose</source>
        <translation>上传
机器人位姿</translation>
    </message>
    <message>
        <source>Add
HomeDock</source>
        <translation>添加
充电桩</translation>
    </message>
    <message>
        <source>Upload
Home Pose</source>
        <translation>上传
充电桩位姿</translation>
    </message>
    <message>
        <source>Erase
HomeDock</source>
        <translation>擦除
充电桩</translation>
    </message>
    <message>
        <source>White Eraser</source>
        <translation>白色橡皮擦</translation>
    </message>
    <message>
        <source>Grey Eraser</source>
        <translation>灰色橡皮擦</translation>
    </message>
    <message>
        <source>Black Eraser</source>
        <translation>黑色橡皮擦</translation>
    </message>
    <message>
        <source>Draw
Line Wall</source>
        <translation>绘制
直线墙</translation>
    </message>
    <message>
        <source>Draw
Curve Wall</source>
        <translation>绘制
曲线墙</translation>
    </message>
    <message>
        <source>Draw
Rectangle Wall</source>
        <translation>绘制
矩形墙</translation>
    </message>
    <message>
        <source>Select
Wall</source>
        <translation>选择
虚拟墙</translation>
    </message>
    <message>
        <source>Move
Wall</source>
        <translation>移动
虚拟墙</translation>
    </message>
    <message>
        <source>Erase
Wall</source>
        <translation>擦除
虚拟墙</translation>
    </message>
    <message>
        <source>Clear
Walls</source>
        <translation>清除
虚拟墙</translation>
    </message>
    <message>
        <source>Draw
Line Track</source>
        <translation>绘制
直线轨道</translation>
    </message>
    <message>
        <source>Draw
Curve Track</source>
        <translation>绘制
曲线轨道</translation>
    </message>
    <message>
        <source>Select
Track</source>
        <translation>选择
轨道</translation>
    </message>
    <message>
        <source>Move
Track</source>
        <translation>移动
轨道</translation>
    </message>
    <message>
        <source>Erase
Track</source>
        <translation>擦除
轨道</translation>
    </message>
    <message>
        <source>Clear
Tracks</source>
        <translation>清除
轨道</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Elevator
Points</source>
        <translation>电梯
点位</translation>
    </message>
    <message>
        <source>Scheduling
Points</source>
        <translation>调度
点位</translation>
    </message>
    <message>
        <source>Create Queue POI</source>
        <translation>创建队列 POI</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>定位</translation>
    </message>
    <message>
        <source>Home Dock</source>
        <translation>充电桩</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Rectangle Area</source>
        <translation>矩形区域</translation>
    </message>
    <message>
        <source>POI</source>
        <translation>POI</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>偏航角</translation>
    </message>
    <message>
        <source>LeftX</source>
        <translation>左侧 X</translation>
    </message>
    <message>
        <source>LowerY</source>
        <translation>下侧 Y</translation>
    </message>
    <message>
        <source>dX</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <source>dY</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <source>Robot Pose</source>
        <translation>机器人位姿</translation>
    </message>
    <message>
        <source>Map Location</source>
        <translation>地图位置</translation>
    </message>
    <message>
        <source>Home Dock Pose</source>
        <translation>充电桩位姿</translation>
    </message>
    <message>
        <source>Front Elevator Points</source>
        <translation>电梯前点位</translation>
    </message>
    <message>
        <source>Rear Elevator Points</source>
        <translation>电梯后点位</translation>
    </message>
    <message>
        <source>Scheduling Points</source>
        <translation>调度点位</translation>
    </message>
    <message>
        <source>NorVane Composite Map (*.nvcm)</source>
        <translation>NorVane 复合地图 (*.nvcm)</translation>
    </message>
    <message>
        <source>Kairon Map Files (*.krmap)</source>
        <translation>Kairon 地图文件 (*.krmap)</translation>
    </message>
    <message>
        <source>Bitmap Files (*.bmp)</source>
        <translation>位图文件 (*.bmp)</translation>
    </message>
    <message>
        <source>PNG files (*.png)</source>
        <translation>PNG 文件 (*.png)</translation>
    </message>
    <message>
        <source>Failed to load map layers.</source>
        <translation>加载地图图层失败。</translation>
    </message>
    <message>
        <source>Unrecognized map format.</source>
        <translation>无法识别的地图格式。</translation>
    </message>
    <message>
        <source>Area section not found.</source>
        <translation>未找到区域段。</translation>
    </message>
    <message>
        <source>Cell Resolution.</source>
        <translation>缺少栅格分辨率。</translation>
    </message>
    <message>
        <source>The grid cell must have the identical width and height.
</source>
        <translation>栅格的宽度和高度必须相同。
</translation>
    </message>
    <message>
        <source>the map is empty
</source>
        <translation>地图为空
</translation>
    </message>
    <message>
        <source>Inconsistent map data.</source>
        <translation>地图数据不一致。</translation>
    </message>
    <message>
        <source>Virtual track cross or near the obstacle</source>
        <translation>虚拟轨道穿过或靠近障碍物</translation>
    </message>
    <message>
        <source>Rectangle areas can not be moved outside the map area</source>
        <translation>矩形区域不能移出地图范围</translation>
    </message>
    <message>
        <source>Virtual lines can not be moved outside the map area</source>
        <translation>虚拟线不能移出地图范围</translation>
    </message>
    <message>
        <source>Cannot open the file : %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>failed to load file</source>
        <translation>加载文件失败</translation>
    </message>
</context>
<context>
    <name>NrvnMultiFloorMapEditor</name>
    <message>
        <source>No elevator in this composite map</source>
        <translation>此组合地图中没有电梯</translation>
    </message>
    <message>
        <source>Failed to find the same elevator.</source>
        <translation>未找到相同的电梯。</translation>
    </message>
    <message>
        <source>No elevator exists.</source>
        <translation>不存在电梯。</translation>
    </message>
    <message>
        <source>The tool of calculating map transform does not exist.</source>
        <translation>计算地图变换的工具不存在。</translation>
    </message>
    <message>
        <source>Failed to parse the transform result.</source>
        <translation>解析变换结果失败。</translation>
    </message>
    <message>
        <source>Failed to calculate the transform result, please recheck the elevator area.</source>
        <translation>计算变换结果失败，请重新检查电梯区域。</translation>
    </message>
    <message>
        <source>Failed to load map layers.</source>
        <translation>加载地图图层失败。</translation>
    </message>
    <message>
        <source>Unknown file type.</source>
        <translation>未知的文件类型。</translation>
    </message>
    <message>
        <source>Please add the default map first.</source>
        <translation>请先添加默认地图。</translation>
    </message>
    <message>
        <source>Only single floor map can be added.</source>
        <translation>只能添加单楼层地图。</translation>
    </message>
    <message>
        <source>Forbidden to modify elevator elements.</source>
        <translation>禁止修改电梯元素。</translation>
    </message>
    <message>
        <source>Only one floor map can be added.</source>
        <translation>只能添加一张楼层地图。</translation>
    </message>
    <message>
        <source>No default floor.</source>
        <translation>没有默认楼层。</translation>
    </message>
    <message>
        <source>No multiple floors.</source>
        <translation>没有多个楼层。</translation>
    </message>
    <message>
        <source>Building: %1</source>
        <translation>楼栋：%1</translation>
    </message>
    <message>
        <source>Floor: %1</source>
        <translation>楼层：%1</translation>
    </message>
    <message>
        <source>Default Floor</source>
        <translation>默认楼层</translation>
    </message>
    <message>
        <source>Transform: (%1, %2, %3)</source>
        <translation>变换：(%1, %2, %3)</translation>
    </message>
    <message>
        <source>The map corresponding to the current index does not exist.</source>
        <translation>当前索引对应的地图不存在。</translation>
    </message>
    <message>
        <source>It is not allowed to delete the default floor.</source>
        <translation>不允许删除默认楼层。</translation>
    </message>
    <message>
        <source>Multi-Floor Map Editor</source>
        <translation>多楼层地图编辑器</translation>
    </message>
    <message>
        <source>Attributes：</source>
        <translation>属性：</translation>
    </message>
    <message>
        <source>Save to
File</source>
        <translation>保存到
文件</translation>
    </message>
    <message>
        <source>Load from
File</source>
        <translation>从文件
加载</translation>
    </message>
    <message>
        <source>Save
Floor</source>
        <translation>保存
楼层</translation>
    </message>
    <message>
        <source>Add 
Floor</source>
        <translation>添加
楼层</translation>
    </message>
    <message>
        <source>Remove
Floor</source>
        <translation>删除
楼层</translation>
    </message>
    <message>
        <source>Replace 
Floor</source>
        <translation>替换
楼层</translation>
    </message>
    <message>
        <source>Edit
Floor</source>
        <translation>编辑
楼层</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Norvane Composite Map (*.nvcm)</source>
        <translation>Norvane 复合地图 (*.nvcm)</translation>
    </message>
    <message>
        <source>Norvane Mutli Floor Composite Map (*.nvcmx)</source>
        <translation>Norvane 多楼层复合地图 (*.nvcmx)</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>The floor map already exists.</source>
        <translation>该楼层地图已存在。</translation>
    </message>
    <message>
        <source>The map corresponding to the current index does not exist</source>
        <translation>当前序号对应的地图不存在</translation>
    </message>
    <message>
        <source>Floor can not by empty</source>
        <translation>楼层不能为空</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The floor %1 cannot be added.</source>
        <translation>无法添加楼层 %1。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>NrvnPilotDeckMainWindowClass</name>
    <message>
        <source>Norvane Pilotdeck</source>
        <translation>Norvane Pilotdeck</translation>
    </message>
</context>
<context>
    <name>NrvnResetMapLayersDialog</name>
    <message>
        <source>Reserve Map Layers</source>
        <translation>保留地图图层</translation>
    </message>
    <message>
        <source>Reserve the following layers after loading new map:</source>
        <translation>加载新地图后保留以下图层：</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Home Dock</source>
        <translation>充电桩</translation>
    </message>
    <message>
        <source>Virtual Walls</source>
        <translation>虚拟墙</translation>
    </message>
    <message>
        <source>Virtual Tracks</source>
        <translation>虚拟轨道</translation>
    </message>
    <message>
        <source>UWB Points</source>
        <translation>UWB 点</translation>
    </message>
    <message>
        <source>POIs</source>
        <translation>POI</translation>
    </message>
    <message>
        <source>Image Features</source>
        <translation>图像特征</translation>
    </message>
    <message>
        <source>Rectangle Areas</source>
        <translation>矩形区域</translation>
    </message>
</context>
<context>
    <name>NrvnRobotSpeedWidget</name>
    <message>
        <source>not supported by this robot</source>
        <translation>此机器人不支持该功能</translation>
    </message>
    <message>
        <source>customized</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>high</source>
        <translation>高</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>low</source>
        <translation>低</translation>
    </message>
</context>
<context>
    <name>NvrnPointsManagerWidget</name>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>SLAM</source>
        <translation>SLAM</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>运动</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>清扫</translation>
    </message>
    <message>
        <source>Virtual Wall</source>
        <translation>虚拟墙</translation>
    </message>
    <message>
        <source>Virtual Track</source>
        <translation>虚拟轨道</translation>
    </message>
    <message>
        <source>Auxiliary</source>
        <translation>辅助</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>The robot refused the moved wall</source>
        <translation>机器人拒绝了移动后的虚拟墙</translation>
    </message>
    <message>
        <source>The robot did not answer in time</source>
        <translation>机器人未及时响应</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>机器人</translation>
    </message>
    <message>
        <source>/en/%1</source>
        <translation>/en/%1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>release_notes_en.html</source>
        <translation>release_notes_en.html</translation>
    </message>
    <message>
        <source>The number of scheduling points reaches the maximum.</source>
        <translation>调度点数量已达上限。</translation>
    </message>
    <message>
        <source>The number of schedule points reaches the maximum.</source>
        <translation>调度点数量已达上限。</translation>
    </message>
    <message>
        <source>Map floor is empty!</source>
        <translation>地图楼层为空！</translation>
    </message>
    <message>
        <source>Multi-Floor
Map Editor</source>
        <translation>多楼层
地图编辑器</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>插件</translation>
    </message>
    <message>
        <source>Release
Notes</source>
        <translation>版本
说明</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Register
Home Dock</source>
        <translation>注册
充电桩</translation>
    </message>
    <message>
        <source>Erase
Home Dock</source>
        <translation>擦除
充电桩</translation>
    </message>
    <message>
        <source>Clear
Map</source>
        <translation>清除
地图</translation>
    </message>
    <message>
        <source>Clear
Auxiliary Map</source>
        <translation>清除
辅助地图</translation>
    </message>
    <message>
        <source>Pause
Mapping</source>
        <translation>暂停
建图</translation>
    </message>
    <message>
        <source>Clear
Walls</source>
        <translation>清除
虚拟墙</translation>
    </message>
    <message>
        <source>Set Way
Point</source>
        <translation>设置
途经点</translation>
    </message>
    <message>
        <source>Go
Home</source>
        <translation>返回
充电桩</translation>
    </message>
    <message>
        <source>Turn
Left</source>
        <translation>向左
旋转</translation>
    </message>
    <message>
        <source>Turn
Right</source>
        <translation>向右
旋转</translation>
    </message>
    <message>
        <source>Move
Forward</source>
        <translation>向前
移动</translation>
    </message>
    <message>
        <source>Move
Backward</source>
        <translation>向后
移动</translation>
    </message>
    <message>
        <source>Cancel Action</source>
        <translation>取消动作</translation>
    </message>
    <message>
        <source>Robots</source>
        <translation>机器人</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Motion
Strategy</source>
        <translation>运动
策略</translation>
    </message>
    <message>
        <source>Pause
Localization</source>
        <translation>暂停
定位</translation>
    </message>
    <message>
        <source>Pause
Loop Closure</source>
        <translation>暂停
回环检测</translation>
    </message>
    <message>
        <source>Pause
Auxiliary Mapping</source>
        <translation>暂停
辅助建图</translation>
    </message>
    <message>
        <source>Sync
Map</source>
        <translation>同步
地图</translation>
    </message>
    <message>
        <source>Camera Rotate</source>
        <translation>旋转视角</translation>
    </message>
    <message>
        <source>Camera Translate</source>
        <translation>平移视角</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Focus
Robot</source>
        <translation>聚焦
机器人</translation>
    </message>
    <message>
        <source>Switch Robot Tracking Mode</source>
        <translation>切换机器人跟随模式</translation>
    </message>
    <message>
        <source>Navigate to</source>
        <translation>导航到</translation>
    </message>
    <message>
        <source>Draw
Line Wall</source>
        <translation>绘制
直线墙</translation>
    </message>
    <message>
        <source>Draw
Rectangle Wall</source>
        <translation>绘制
矩形墙</translation>
    </message>
    <message>
        <source>Draw
Curve Wall</source>
        <translation>绘制
曲线墙</translation>
    </message>
    <message>
        <source>Select
Wall</source>
        <translation>选择
虚拟墙</translation>
    </message>
    <message>
        <source>Move
Wall</source>
        <translation>移动
虚拟墙</translation>
    </message>
    <message>
        <source>Erase
Wall</source>
        <translation>擦除
虚拟墙</translation>
    </message>
    <message>
        <source>About
Norvane</source>
        <translation>关于
Norvane</translation>
    </message>
    <message>
        <source>Map
Editor</source>
        <translation>地图
编辑器</translation>
    </message>
    <message>
        <source>Map Eraser
Black</source>
        <translation>橡皮擦
黑色</translation>
    </message>
    <message>
        <source>Map Eraser
Grey</source>
        <translation>橡皮擦
灰色</translation>
    </message>
    <message>
        <source>Map Eraser
White</source>
        <translation>橡皮擦
白色</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Account or password is wrong, please try again.</source>
        <translation>账户或密码错误，请重试。</translation>
    </message>
    <message>
        <source>Forgot password</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Required minimum firmware version is 4.3.2</source>
        <translation>要求最低固件版本为 4.3.2</translation>
    </message>
    <message>
        <source>Home dock already exists in the current position</source>
        <translation>当前位置已存在充电桩</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you wish to clear the existing map data?</source>
        <translation>确定要清除现有地图数据吗？</translation>
    </message>
    <message>
        <source>Do you wish to clear the existing uwb map data?</source>
        <translation>确定要清除现有 UWB 地图数据吗？</translation>
    </message>
    <message>
        <source>Switch to Window mode</source>
        <translation>切换到窗口模式</translation>
    </message>
    <message>
        <source>Move Wall</source>
        <translation>移动虚拟墙</translation>
    </message>
    <message>
        <source>Home Dock</source>
        <translation>充电桩</translation>
    </message>
    <message>
        <source>Switch to Full Screen</source>
        <translation>切换到全屏</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Loop Closure</source>
        <translation>回环</translation>
    </message>
    <message>
        <source>Loop closure done</source>
        <translation>回环完成</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>Motion Strategy</source>
        <translation>运动策略</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>parse nvcm file %1 failure (error: %2)</source>
        <translation>解析 nvcm 文件 %1 失败（错误：%2）</translation>
    </message>
    <message>
        <source>The connection to the robot timed out.</source>
        <translation>连接机器人超时。</translation>
    </message>
    <message>
        <source>The robot is already connected.</source>
        <translation>机器人已经连接。</translation>
    </message>
    <message>
        <source>The connection to the robot was lost.</source>
        <translation>与机器人的连接已断开。</translation>
    </message>
    <message>
        <source>The robot did not authorise the request.</source>
        <translation>机器人未授权该请求。</translation>
    </message>
    <message>
        <source>The robot did not answer the request in time.</source>
        <translation>机器人未及时响应该请求。</translation>
    </message>
    <message>
        <source>The robot found no path.</source>
        <translation>机器人未找到路径。</translation>
    </message>
    <message>
        <source>The robot does not support this command.</source>
        <translation>机器人不支持该命令。</translation>
    </message>
    <message>
        <source>Could not connect to the robot.</source>
        <translation>无法连接到机器人。</translation>
    </message>
    <message>
        <source>The robot&apos;s answer could not be read.</source>
        <translation>无法解析机器人的应答。</translation>
    </message>
    <message>
        <source>The robot rejected the values of the request.</source>
        <translation>机器人拒绝了请求中的参数。</translation>
    </message>
    <message>
        <source>The robot has run out of resources.</source>
        <translation>机器人资源不足。</translation>
    </message>
    <message>
        <source>The robot could not carry out the operation.</source>
        <translation>机器人无法执行该操作。</translation>
    </message>
    <message>
        <source>The robot rejected the request as malformed.</source>
        <translation>机器人认为请求格式有误。</translation>
    </message>
    <message>
        <source>The robot asks for a login first.</source>
        <translation>机器人要求先登录。</translation>
    </message>
    <message>
        <source>The robot forbids this request.</source>
        <translation>机器人禁止该请求。</translation>
    </message>
    <message>
        <source>The robot does not have what was asked for.</source>
        <translation>机器人上没有所请求的内容。</translation>
    </message>
    <message>
        <source>The robot failed with an internal error.</source>
        <translation>机器人发生内部错误。</translation>
    </message>
    <message>
        <source>The robot&apos;s gateway did not answer in time.</source>
        <translation>机器人的网关未及时响应。</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>操作失败。</translation>
    </message>
    <message>
        <source>Unsupported Command</source>
        <translation>不支持的命令</translation>
    </message>
    <message>
        <source>Operation Fail</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>The robot did not answer in time. The change may still take effect.</source>
        <translation>机器人未及时响应，更改可能仍会生效。</translation>
    </message>
    <message>
        <source>Robot: %1</source>
        <translation>机器人：%1</translation>
    </message>
    <message>
        <source>The robot refused the change.</source>
        <translation>机器人拒绝了该更改。</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>扩展</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Wall: %1</source>
        <translation>虚拟墙：%1</translation>
    </message>
    <message>
        <source>Walls: %1</source>
        <translation>虚拟墙：%1</translation>
    </message>
    <message>
        <source>Draw Line Wall</source>
        <translation>绘制直线墙</translation>
    </message>
    <message>
        <source>Draw Rectangle Wall</source>
        <translation>绘制矩形墙</translation>
    </message>
    <message>
        <source>Draw Curve Wall</source>
        <translation>绘制曲线墙</translation>
    </message>
    <message>
        <source>Erase Wall</source>
        <translation>擦除虚拟墙</translation>
    </message>
</context>
<context>
    <name>UnfinishedActions</name>
    <message>
        <source>The connection to the robot was lost during &quot;%1&quot;: it may not have finished.</source>
        <translation>与机器人的连接在执行“%1”时断开：该操作可能未完成。</translation>
    </message>
    <message>
        <source>The connection to robot %1 was lost during &quot;%2&quot;: it may not have finished.</source>
        <translation>与机器人 %1 的连接在执行“%2”时断开：该操作可能未完成。</translation>
    </message>
    <message>
        <source>Robot %1 stopped answering and its connection was dropped during &quot;%2&quot;: it may not have finished.</source>
        <translation>机器人 %1 停止响应，程序在执行“%2”时断开了与它的连接：该操作可能未完成。</translation>
    </message>
    <message>
        <source>You disconnected from robot %1 during &quot;%2&quot;: the robot may still carry it through.</source>
        <translation>您在执行“%2”时断开了与机器人 %1 的连接：机器人可能仍会继续完成该操作。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::AliOssManagerService</name>
    <message>
        <source>Upload file failure</source>
        <translation>文件上传失败</translation>
    </message>
    <message>
        <source>failed to upload file, please check the network.</source>
        <translation>文件上传失败，请检查网络。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::MapHandlerService</name>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>The upload stopped.</source>
        <translation>上传已停止。</translation>
    </message>
    <message>
        <source>The upload to robot %1 was cancelled.</source>
        <translation>向机器人 %1 的上传已取消。</translation>
    </message>
    <message>
        <source>Robot %1 did not answer in time.</source>
        <translation>机器人 %1 未及时应答。</translation>
    </message>
    <message>
        <source>The connection to robot %1 was lost.</source>
        <translation>与机器人 %1 的连接已断开。</translation>
    </message>
    <message>
        <source>Robot %1 does not support the request.</source>
        <translation>机器人 %1 不支持该请求。</translation>
    </message>
    <message>
        <source>Robot %1 refused the request.</source>
        <translation>机器人 %1 拒绝了该请求。</translation>
    </message>
    <message>
        <source>The robot may have cleared its map.</source>
        <translation>机器人可能已清除其地图。</translation>
    </message>
    <message>
        <source>The robot keeps its old map.</source>
        <translation>机器人保留其原有地图。</translation>
    </message>
    <message>
        <source>Upload Map</source>
        <translation>上传地图</translation>
    </message>
    <message>
        <source>Prepare upload map data</source>
        <translation>准备上传地图数据</translation>
    </message>
    <message>
        <source>Upload Robot Pose</source>
        <translation>上传机器人位姿</translation>
    </message>
    <message>
        <source>Prepare upload robot pose</source>
        <translation>准备上传机器人位姿</translation>
    </message>
    <message>
        <source>Upload Home Dock Pose</source>
        <translation>上传充电桩位姿</translation>
    </message>
    <message>
        <source>Prepare upload home dock pose</source>
        <translation>准备上传充电桩位姿</translation>
    </message>
    <message>
        <source>Start upload map</source>
        <translation>开始上传地图</translation>
    </message>
    <message>
        <source>Start upload map and pose</source>
        <translation>开始上传地图和位姿</translation>
    </message>
    <message>
        <source>Robot disconnected.</source>
        <translation>机器人已断开连接。</translation>
    </message>
    <message>
        <source>Failed to parse composite map file.</source>
        <translation>解析组合地图文件失败。</translation>
    </message>
    <message>
        <source>Failed to parse robot pose file.</source>
        <translation>解析机器人位姿文件失败。</translation>
    </message>
    <message>
        <source>Upload robot pose</source>
        <translation>上传机器人位姿</translation>
    </message>
    <message>
        <source>Failed to set pose.</source>
        <translation>设置位姿失败。</translation>
    </message>
    <message>
        <source>Upload home dock pose</source>
        <translation>上传充电桩位姿</translation>
    </message>
    <message>
        <source>Failed to set home dock pose.</source>
        <translation>设置充电桩位姿失败。</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Update map and robot pose</source>
        <translation>更新地图和机器人位姿</translation>
    </message>
    <message>
        <source>Robot disconnected</source>
        <translation>机器人已断开连接</translation>
    </message>
    <message>
        <source>Robot is disconnected, please check the connection.</source>
        <translation>机器人已断开连接，请检查连接。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The robot&apos;s map was cleared.</source>
        <translation>机器人的地图已清除。</translation>
    </message>
    <message>
        <source>Failed to clear map.</source>
        <translation>清除地图失败。</translation>
    </message>
    <message>
        <source>Update composite information</source>
        <translation>更新组合地图信息</translation>
    </message>
    <message>
        <source>Failed to set map.</source>
        <translation>设置地图失败。</translation>
    </message>
    <message>
        <source>Failed to set home docks.</source>
        <translation>设置充电桩失败。</translation>
    </message>
    <message>
        <source>Failed to set virtual walls.</source>
        <translation>设置虚拟墙失败。</translation>
    </message>
    <message>
        <source>Failed to set virtual tracks.</source>
        <translation>设置虚拟轨道失败。</translation>
    </message>
    <message>
        <source>Failed to set UWB map.</source>
        <translation>设置 UWB 地图失败。</translation>
    </message>
    <message>
        <source>Failed to set rectangle area map.</source>
        <translation>设置矩形区域地图失败。</translation>
    </message>
    <message>
        <source>Sync map</source>
        <translation>同步地图</translation>
    </message>
    <message>
        <source>Sync map timeout.</source>
        <translation>同步地图超时。</translation>
    </message>
    <message>
        <source>Failed to set POIs.</source>
        <translation>设置 POI 失败。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnAboutDlg</name>
    <message>
        <source>About Norvane</source>
        <translation>关于 Norvane</translation>
    </message>
    <message>
        <source>Norvane Pilotdeck %1</source>
        <translation>Norvane Pilotdeck %1</translation>
    </message>
    <message>
        <source>Copyright (C) Norvane Robotics. All rights reserved.
Visit the Norvane web site for news, manuals and support.</source>
        <translation>版权所有 (C) Norvane Robotics。保留所有权利。
请访问 Norvane 网站获取新闻、手册和技术支持。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnAccountInfoWidget</name>
    <message>
        <source>Account setting</source>
        <translation>账户设置</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnAccountWidget</name>
    <message>
        <source>Offline Mode</source>
        <translation>离线模式</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnAutoDiscoveryWidget</name>
    <message>
        <source>Manual Connect Robot</source>
        <translation>手动连接机器人</translation>
    </message>
    <message>
        <source>Disconnect Current Robot</source>
        <translation>断开当前机器人</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Manual Connecting History</source>
        <translation>手动连接历史</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>tcp/ip</source>
        <translation>tcp/ip</translation>
    </message>
    <message>
        <source>auto discovery</source>
        <translation>自动发现</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>连接已断开</translation>
    </message>
    <message>
        <source>The connection to robot %1 was lost and could not be restored.</source>
        <translation>与机器人 %1 的连接已断开，且无法恢复。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnBaseHealthInfoForm</name>
    <message>
        <source>Base Health Info of Robot</source>
        <translation>机器人底盘健康信息</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>  </source>
        <translation>  </translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>ErrorCode</source>
        <translation>错误码</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>组件</translation>
    </message>
    <message>
        <source>ComponentError</source>
        <translation>组件错误</translation>
    </message>
    <message>
        <source>ErrorType</source>
        <translation>错误类型</translation>
    </message>
    <message>
        <source>DeviceID</source>
        <translation>设备 ID</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnConnectDialog</name>
    <message>
        <source>Connect to KAIRON</source>
        <translation>连接到 KAIRON</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Note: You may connect to the robot WIFI network or let your robot connect to your local WIFI network first.</source>
        <translation>注意：请先连接到机器人的 WIFI 网络，或让机器人连接到您的本地 WIFI 网络。</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnDeviceEntryView</name>
    <message>
        <source>Robot Details ...</source>
        <translation>机器人详情…</translation>
    </message>
    <message>
        <source>Drop %1</source>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>No information.</source>
        <translation>暂无信息。</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>auto discovery</source>
        <translation>自动发现</translation>
    </message>
    <message>
        <source>tcp/ip</source>
        <translation>tcp/ip</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>正在重连</translation>
    </message>
    <message>
        <source>Not Answering</source>
        <translation>未响应</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnEditRobotInfoWidget</name>
    <message>
        <source>Robot Details</source>
        <translation>机器人详情</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>概况</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Max Moving Speed</source>
        <translation>最大移动速度</translation>
    </message>
    <message>
        <source>Power Off Wait Time</source>
        <translation>关机等待时间</translation>
    </message>
    <message>
        <source>Could not read the robot&apos;s parameters.</source>
        <translation>无法读取机器人参数。</translation>
    </message>
    <message>
        <source>The robot did not take: %1</source>
        <translation>机器人未接受：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnHomedockDlg</name>
    <message>
        <source>Register Charging Station</source>
        <translation>注册充电桩</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>显示名称</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnLanguageDlg</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Local Language Setting</source>
        <translation>跟随系统语言</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The language setting was updated successfully!
The selected language will be loaded after you restart the program.</source>
        <translation>语言设置已更新！
重新启动程序后将加载所选语言。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnMoveOptionDlg</name>
    <message>
        <source>MoveOptions</source>
        <translation>移动选项</translation>
    </message>
    <message>
        <source>Precise</source>
        <translation>精确到达</translation>
    </message>
    <message>
        <source>With Yaw</source>
        <translation>指定朝向</translation>
    </message>
    <message>
        <source> deg</source>
        <translation> 度</translation>
    </message>
    <message>
        <source>Return Directly If Target Unreachable</source>
        <translation>目标不可达时直接返回</translation>
    </message>
    <message>
        <source>Fail Retry Count</source>
        <translation>失败重试次数</translation>
    </message>
    <message>
        <source>Find Path Ignoring Dynamic Obstacles</source>
        <translation>规划路径时忽略动态障碍物</translation>
    </message>
    <message>
        <source>Acceptable Precision</source>
        <translation>可接受精度</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source>Speed Ratio</source>
        <translation>速度比例</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由导航</translation>
    </message>
    <message>
        <source>Strict Track</source>
        <translation>严格沿轨道</translation>
    </message>
    <message>
        <source>Track Prior</source>
        <translation>轨道优先</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnPilotDeckMainWindow</name>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Reconnecting(%1)</source>
        <translation>正在重连(%1)</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>机器人</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to start AP mode. 
Please check the connection to the KAIRON wifi network.</source>
        <translation>启动 AP 模式失败。
请检查与 KAIRON WIFI 网络的连接。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Plugin version incompatible: %1.</source>
        <translation>插件版本不兼容：%1。</translation>
    </message>
    <message>
        <source>Plugin loaded failure: %1.</source>
        <translation>插件加载失败：%1。</translation>
    </message>
    <message>
        <source>Plugin stopped failure: %1.</source>
        <translation>插件停止失败：%1。</translation>
    </message>
    <message>
        <source>Localization Quality: ---</source>
        <translation>定位质量：---</translation>
    </message>
    <message>
        <source>Battery: %1%</source>
        <translation>电量：%1%</translation>
    </message>
    <message>
        <source>Eraser: %1</source>
        <translation>橡皮擦：%1</translation>
    </message>
    <message>
        <source>On Dock</source>
        <translation>在充电桩上</translation>
    </message>
    <message>
        <source>Not on Dock</source>
        <translation>未在充电桩上</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>充电中</translation>
    </message>
    <message>
        <source>DC In</source>
        <translation>直流供电</translation>
    </message>
    <message>
        <source>Localization Quality: %1</source>
        <translation>定位质量：%1</translation>
    </message>
    <message>
        <source>Action Paused</source>
        <translation>动作已暂停</translation>
    </message>
    <message>
        <source>%1 (Offline Mode)</source>
        <translation>%1（离线模式）</translation>
    </message>
    <message>
        <source>No Graphics Driver</source>
        <translation>无图形驱动</translation>
    </message>
    <message>
        <source>Not Answering</source>
        <translation>未响应</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnPluginInfoWidget</name>
    <message>
        <source>not loaded</source>
        <translation>未加载</translation>
    </message>
    <message>
        <source>incompatible</source>
        <translation>不兼容</translation>
    </message>
    <message>
        <source>failed to initialize</source>
        <translation>初始化失败</translation>
    </message>
    <message>
        <source>running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>failed to finalize</source>
        <translation>停止失败</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnPluginManagerWidget</name>
    <message>
        <source>Plugin Manager</source>
        <translation>插件管理器</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>商店</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Plugin download sucess: %1</source>
        <translation>插件下载成功：%1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Plugin loaded failure: %1</source>
        <translation>插件加载失败：%1</translation>
    </message>
    <message>
        <source>Plugin stopped failure: %1</source>
        <translation>插件停止失败：%1</translation>
    </message>
    <message>
        <source>Plugin download failure: %1. API interface is incompatible.</source>
        <translation>插件下载失败：%1。API 接口不兼容。</translation>
    </message>
    <message>
        <source>Plugin download failure: %1. Please try again.</source>
        <translation>插件下载失败：%1。请重试。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>版本说明</translation>
    </message>
    <message>
        <source>Depends on</source>
        <translation>依赖</translation>
    </message>
    <message>
        <source>Provides</source>
        <translation>提供</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnReleaseNoteDlg</name>
    <message>
        <source>Release Notes</source>
        <translation>版本说明</translation>
    </message>
    <message>
        <source>Show release notes after each update</source>
        <translation>每次更新后显示版本说明</translation>
    </message>
    <message>
        <source>file missing: %1</source>
        <translation>文件缺失：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnRobotSpeedWidget</name>
    <message>
        <source>Built-in Motion Strategy</source>
        <translation>内置运动策略</translation>
    </message>
    <message>
        <source>Current Motion Strategy</source>
        <translation>当前运动策略</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>获取</translation>
    </message>
    <message>
        <source>Robot Speed</source>
        <translation>机器人速度</translation>
    </message>
    <message>
        <source>Max Moving Speed</source>
        <translation>最大移动速度</translation>
    </message>
    <message>
        <source>Max Angular Speed</source>
        <translation>最大角速度</translation>
    </message>
    <message>
        <source>Get motion strategy successfully: </source>
        <translation>获取运动策略成功：</translation>
    </message>
    <message>
        <source>robot controller not found</source>
        <translation>未找到机器人控制器</translation>
    </message>
    <message>
        <source>Set motion strategy successfully</source>
        <translation>设置运动策略成功</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Robot disconnected</source>
        <translation>机器人已断开连接</translation>
    </message>
    <message>
        <source>Failed to get motion strategy: %1</source>
        <translation>获取运动策略失败：%1</translation>
    </message>
    <message>
        <source>The robot did not answer in time: motion strategy %1 may still take effect.</source>
        <translation>机器人未及时响应：运动策略 %1 可能仍会生效。</translation>
    </message>
    <message>
        <source>Failed to set motion strategy %1: the robot refused it.</source>
        <translation>设置运动策略 %1 失败：机器人拒绝了该设置。</translation>
    </message>
    <message>
        <source>Failed to set motion strategy %1: %2</source>
        <translation>设置运动策略 %1 失败：%2</translation>
    </message>
    <message>
        <source>Invalid value for %1: %2</source>
        <translation>%1 的值无效：%2</translation>
    </message>
    <message>
        <source>The robot did not answer in time: %1 may still be set to %2.</source>
        <translation>机器人未及时响应：%1 仍可能被设为 %2。</translation>
    </message>
    <message>
        <source>Failed to set %1 to %2: the robot refused it.</source>
        <translation>将%1设为 %2 失败：机器人拒绝了该值。</translation>
    </message>
    <message>
        <source>Failed to set %1 to %2: %3</source>
        <translation>将%1设为 %2 失败：%3</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>错误：</translation>
    </message>
    <message>
        <source>Operation failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>The motion strategy could not be read from the robot.</source>
        <translation>未能从机器人读取运动策略。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnSensorsInfoWidget</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Permanency</source>
        <translation>持续性</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>始终</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnSensorsTableWidget</name>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable Once</source>
        <translation>禁用一次</translation>
    </message>
    <message>
        <source>Disable Always</source>
        <translation>始终禁用</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>传感器</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NvrnRestrictedPointsManagerWidget</name>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ProgressWidget</name>
    <message>
        <source>idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 m %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>vemo::robot_platforms::kairon::gui::NrvnMapEditorMapView</name>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>failed to create an image</source>
        <translation>创建图像失败</translation>
    </message>
    <message>
        <source>The explore map of %1 x %2 cells does not fit in an image.</source>
        <translation>探索地图有 %1 x %2 个栅格，无法生成图像。</translation>
    </message>
</context>
</TS>
